#include "model/app_parameters_object.h"
#include "model/broken_box_submission_model.h"
#include "model/documents_share_info_object.h"
#include "model/notification_object.h"
#include "model/person_object.h"
#include "model/register_details_object.h"
#include "model/register_verify_credentials_object.h"
#include "model/reported_capture_model.h"
#include "model/request_crit_object.h"
#include "model/request_details_object.h"
#include "model/request_pin_details_object.h"
#include "utils/app_error.h"
#include "utils/json_text.h"

#include <QtTest>

namespace {
QJsonObject object(const QByteArray& text) { return tw::json::parseObject(text); }

// Reads an answer with the named single-result reader; throws what the reader throws.
void readAs(const QString& reader, const QByteArray& json) {
    const QJsonObject answer = object(json);
    if (reader == u"params") tw::AppParametersObject::fromJson(answer);
    else if (reader == u"pin") tw::RequestPinDetailsObject::fromJson(answer);
    else if (reader == u"credentials") tw::RegisterVerifyCredentialsObject::fromJson(answer);
    else if (reader == u"register") tw::RegisterDetailsObject::fromJson(answer);
    else if (reader == u"requests") tw::RequestDetailsObject::fromJson(answer);
    else if (reader == u"notifications") tw::NotificationObject::fromJson(answer);
    else QFAIL("unknown reader");
}
}  // namespace

class TestOtherRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void singleResultsWithEmptyResultData() {
        const auto parameters = tw::AppParametersObject::fromJson(object(R"({"resultData":{}})"));
        QCOMPARE(parameters.maxRegisterValidDays, 0);
        QCOMPARE(parameters.maxAppThreads, 0);
        QCOMPARE(parameters.txtOperRegistration, QString());
        QCOMPARE(tw::json::write(parameters.toJson()),
                 QByteArray(R"({"maxRegisterValidDays":0,"maxAppThreads":0,"txtOperRegistration":""})"));
        const auto credentials = tw::RegisterVerifyCredentialsObject::fromJson(object(R"({"resultData":{}})"));
        QVERIFY(!credentials.flagValid);
        QVERIFY(credentials.textReason.isEmpty());
    }

    void registrationAnswers() {
        const auto tokenOnly = tw::RegisterDetailsObject::fromJson(object(R"({"resultData":{"authorizToken":"t"}})"));
        QCOMPARE(tokenOnly.authorizToken, QStringLiteral("t"));
        QVERIFY(tokenOnly.authorizValidDate.isEmpty());
        QCOMPARE(tokenOnly.userData.idUserEntity, 0);
        QVERIFY(tokenOnly.userData.idUser.isEmpty());

        const auto full = tw::RegisterDetailsObject::fromJson(object(
            R"({"resultData":{"authorizToken":"t","userData":{"idUser":"u","idUserEntity":7,"txtEmail":"e","txtName":"n","txtPhone":"p"}}})"));
        QCOMPARE(full.userData.idUserEntity, 7);
        QCOMPARE(full.userData.txtPhone, QStringLiteral("p"));

        const auto pin =
            tw::RequestPinDetailsObject::fromJson(object(R"({"resultData":{"pinNum":"1234","validadData":null}})"));
        QCOMPARE(pin.pinNum, QStringLiteral("1234"));
        QVERIFY(pin.validadData.isEmpty());
    }

    void storedTextsUpTo64KB() {
        const QString longest(64 * 1024, u'x');
        const QByteArray answer = "{\"resultData\":{\"authorizToken\":\"" + longest.toUtf8() + "\"}}";
        QCOMPARE(tw::RegisterDetailsObject::fromJson(object(answer)).authorizToken, longest);
    }

    void lists() {
        const auto notifications = tw::NotificationObject::fromJson(
            object(R"({"recordCount":{"listedRecs":1,"totalRecs":1},"resultData":[{"notifTitulo":"T"}]})"));
        QCOMPARE(notifications.resultData.first()->notifId, 0);
        QCOMPARE(notifications.resultData.first()->notifTitulo, QStringLiteral("T"));
        const auto requests = tw::RequestDetailsObject::fromJson(object(R"({"resultData":[{"pedidoNum":"P1"}]})"));
        QCOMPARE(requests.resultData.first()->pedidoNum, QStringLiteral("P1"));
        QCOMPARE(requests.resultData.first()->idUserEntity, QStringLiteral("-1"));
    }

    void hostileAnswers_data() {
        QTest::addColumn<QString>("reader");
        QTest::addColumn<QByteArray>("json");
        QTest::newRow("params without resultData") << "params" << QByteArray("{}");
        QTest::newRow("params with null resultData") << "params" << QByteArray(R"({"resultData":null})");
        QTest::newRow("params with text threads") << "params" << QByteArray(R"({"resultData":{"maxAppThreads":"4"}})");
        QTest::newRow("pin without resultData") << "pin" << QByteArray(R"({"pinNum":"1"})");
        QTest::newRow("pin as number") << "pin" << QByteArray(R"({"resultData":{"pinNum":1234}})");
        QTest::newRow("credentials flag as text")
            << "credentials" << QByteArray(R"({"resultData":{"flagValid":"true"}})");
        QTest::newRow("credentials flag as number") << "credentials" << QByteArray(R"({"resultData":{"flagValid":1}})");
        QTest::newRow("register without resultData") << "register" << QByteArray("{}");
        QTest::newRow("user data missing a key")
            << "register"
            << QByteArray(
                   R"({"resultData":{"userData":{"idUser":"u","idUserEntity":7,"txtEmail":"e","txtName":"n"}}})");
        QTest::newRow("user data with null")
            << "register"
            << QByteArray(
                   R"({"resultData":{"userData":{"idUser":"u","idUserEntity":null,"txtEmail":"e","txtName":"n","txtPhone":"p"}}})");
        QTest::newRow("user entity as text")
            << "register"
            << QByteArray(
                   R"({"resultData":{"userData":{"idUser":"u","idUserEntity":"7","txtEmail":"e","txtName":"n","txtPhone":"p"}}})");
        const QByteArray overlong(64 * 1024 + 1, 'x');
        QTest::newRow("token over 64 KB") << "register"
                                          << "{\"resultData\":{\"authorizToken\":\"" + overlong + "\"}}";
        QTest::newRow("user name over 64 KB")
            << "register"
            << "{\"resultData\":{\"userData\":{\"idUser\":\"u\",\"idUserEntity\":7,\"txtEmail\":\"e\",\"txtName\":\"" +
                   overlong + "\",\"txtPhone\":\"p\"}}}";
        QTest::newRow("code over 64 KB") << "pin"
                                         << "{\"resultData\":{\"pinNum\":\"" + overlong + "\"}}";
        QTest::newRow("threads written 4.0") << "params" << QByteArray(R"({"resultData":{"maxAppThreads":4.0}})");
        QTest::newRow("user entity written 7e0")
            << "register"
            << QByteArray(
                   R"({"resultData":{"userData":{"idUser":"u","idUserEntity":7e0,"txtEmail":"e","txtName":"n","txtPhone":"p"}}})");
        QTest::newRow("request with numeric state")
            << "requests" << QByteArray(R"({"resultData":[{"pedidoEstado":2}]})");
        QTest::newRow("notification id as text")
            << "notifications" << QByteArray(R"({"resultData":[{"notifId":"1"}]})");
    }
    void hostileAnswers() {
        QFETCH(QString, reader);
        QFETCH(QByteArray, json);
        QVERIFY_THROWS_EXCEPTION(tw::AppException, readAs(reader, json));
    }

    void headerRecords() {
        const tw::RequestCritObject criteria{QStringLiteral("2026-01-01"), QStringLiteral("2026-02-01")};
        QCOMPARE(tw::json::write(criteria.toJson()),
                 QByteArray(R"({"pedStartDate":"2026-01-01","pedEndDate":"2026-02-01"})"));
        const tw::DocumentsShareInfoObject share{"12", "123456789", "2026-01-01", "2026-12-31", true};
        QCOMPARE(tw::json::write(share.toJson()),
                 QByteArray(R"({"docId":"12","sharedWithPersonNif":"123456789","sharingStartDate":"2026-01-01",)"
                            R"("sharingEndDate":"2026-12-31","flagMayBeShared":true})"));
    }

    void communicationRows() {
        tw::BrokenBoxSubmissionModel brokenBox;
        tw::ReportedCaptureModel capture;
        QCOMPARE(brokenBox.communicationType, QStringLiteral("brokenBox"));
        QCOMPARE(capture.communicationType, QStringLiteral("capture"));
        QCOMPARE(brokenBox.communicationState, -1);
        QCOMPARE(brokenBox.toJson().size(), 11);
        QCOMPARE(capture.toJson().size(), 14);
        QVERIFY(!tw::json::valueOf(brokenBox.toJson(), u"communicationType").isValid());
        // Both kinds in one list, read through what they share.
        const QList<std::shared_ptr<tw::Communication>> list{std::make_shared<tw::BrokenBoxSubmissionModel>(brokenBox),
                                                             std::make_shared<tw::ReportedCaptureModel>(capture)};
        QCOMPARE(list.last()->communicationType, QStringLiteral("capture"));
    }

    void personRow() {
        const tw::PersonObject person{QStringLiteral("N"), QStringLiteral("123"), QStringLiteral("5"), 99};
        QCOMPARE(tw::json::write(person.toJson()),
                 QByteArray(R"({"recentUserName":"N","recentUserNif":"123","idUserEntity":"5"})"));
    }
};

QTEST_GUILESS_MAIN(TestOtherRecords)
#include "tst_other_records.moc"
