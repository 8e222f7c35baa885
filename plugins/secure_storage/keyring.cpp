#include "keyring.h"

#include <libsecret/secret.h>

#include <QByteArray>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace tw::plugins::keyring {

namespace {

// Every item carries the schema name and the application attribute, so searches and deletions
// never reach the user's other secrets.
const SecretSchema kSchema = {
    "pt.quaynet.tidewatch",
    SECRET_SCHEMA_NONE,
    {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, {}}},
};
constexpr const char* kApplication = "tidewatch";

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct GObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct HashTableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ItemListFree {
    void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
struct SecretValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;
using ServicePtr = std::unique_ptr<SecretService, GObjectUnref>;
using AttributesPtr = std::unique_ptr<GHashTable, HashTableUnref>;
using ItemsPtr = std::unique_ptr<GList, ItemListFree>;
using ValuePtr = std::unique_ptr<SecretValue, SecretValueUnref>;

Outcome failure(const GError* error, const char* fallback) {
    const QString message = error ? QString::fromUtf8(error->message) : QString::fromUtf8(fallback);
    if (error && error->domain == SECRET_ERROR && error->code == SECRET_ERROR_IS_LOCKED)
        return {{}, QStringLiteral("locked"), message};
    return {{}, QStringLiteral("unavailable"), message};
}

Outcome lockedOutcome() { return {{}, QStringLiteral("locked"), QStringLiteral("The keyring stays locked")}; }

// The attribute strings must outlive the table: the table only points at them.
class Attributes {
public:
    explicit Attributes(const QString* key = nullptr)
        : key_(key ? key->toUtf8() : QByteArray()), table_(g_hash_table_new(g_str_hash, g_str_equal)) {
        g_hash_table_insert(table_.get(), const_cast<char*>("application"), const_cast<char*>(kApplication));
        if (key) g_hash_table_insert(table_.get(), const_cast<char*>("key"), key_.data());
    }
    GHashTable* get() const { return table_.get(); }

private:
    QByteArray key_;
    AttributesPtr table_;
};

// Runs the operation against the service, or answers "unavailable" when none can be reached.
template <typename Operation>
Outcome withService(Operation operation) {
    GError* raw = nullptr;
    ServicePtr service(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &raw));
    ErrorPtr error(raw);
    if (!service) return failure(error.get(), "No secret service");
    Outcome outcome = operation(service.get());
    // The connection kept for every call may be to a service that has gone (stopped, or started
    // again with sessions of its own): the next call connects anew to whichever service answers.
    if (outcome.errorCode == QLatin1String("unavailable")) secret_service_disconnect();
    return outcome;
}

// Items found, each unlocked when the keyring allows it, with their secrets loaded.
struct Found {
    ItemsPtr items;
    bool anyLocked = false;
};

Outcome search(SecretService* service, const Attributes& attributes, SecretSearchFlags flags, Found* found) {
    GError* raw = nullptr;
    found->items.reset(secret_service_search_sync(service, &kSchema, attributes.get(), flags, nullptr, &raw));
    ErrorPtr error(raw);
    if (error) return failure(error.get(), nullptr);
    for (GList* node = found->items.get(); node; node = node->next)
        if (secret_item_get_locked(SECRET_ITEM(node->data))) found->anyLocked = true;
    return {};
}

constexpr auto kReadFlags = SecretSearchFlags(SECRET_SEARCH_ALL | SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS);

// The item's secret as loaded by the search; none where the keyring locked the item between
// finding it open and giving its secret, which it then leaves out without an error.
std::optional<QString> textOf(SecretItem* item) {
    ValuePtr value(secret_item_get_secret(item));
    if (!value) return std::nullopt;
    gsize length = 0;
    const gchar* data = secret_value_get(value.get(), &length);
    return QString::fromUtf8(data, qsizetype(length));
}

QString keyOf(SecretItem* item) {
    AttributesPtr attributes(secret_item_get_attributes(item));
    return QString::fromUtf8(static_cast<const char*>(g_hash_table_lookup(attributes.get(), "key")));
}

Outcome clear(const Attributes& attributes) {
    return withService([&](SecretService* service) -> Outcome {
        GError* raw = nullptr;
        // False without an error only means that nothing matched.
        secret_service_clear_sync(service, &kSchema, attributes.get(), nullptr, &raw);
        ErrorPtr error(raw);
        if (error) return failure(error.get(), nullptr);
        return {};
    });
}

}  // namespace

Outcome write(const QString& key, const QString& value) {
    return withService([&](SecretService* service) -> Outcome {
        const Attributes attributes(&key);
        const QByteArray text = value.toUtf8();
        ValuePtr secret(secret_value_new(text.constData(), text.size(), "text/plain"));
        const QByteArray label = QStringLiteral("Keelbook: %1").arg(key).toUtf8();
        GError* raw = nullptr;
        const bool stored = secret_service_store_sync(service, &kSchema, attributes.get(), SECRET_COLLECTION_DEFAULT,
                                                      label.constData(), secret.get(), nullptr, &raw);
        ErrorPtr error(raw);
        if (!stored) return failure(error.get(), "The secret could not be stored");
        return {};
    });
}

Outcome read(const QString& key) {
    return withService([&](SecretService* service) -> Outcome {
        Found found;
        if (Outcome searched = search(service, Attributes(&key), kReadFlags, &found); searched.failed())
            return searched;
        for (GList* node = found.items.get(); node; node = node->next) {
            auto* item = SECRET_ITEM(node->data);
            if (secret_item_get_locked(item)) continue;
            const std::optional<QString> text = textOf(item);
            return text ? Outcome{*text, {}, {}} : lockedOutcome();
        }
        // A locked item is not a missing one: the caller must not take it for "no value".
        return found.anyLocked ? lockedOutcome() : Outcome{};
    });
}

Outcome containsKey(const QString& key) {
    return withService([&](SecretService* service) -> Outcome {
        Found found;
        // Attributes are readable on locked items too, so no unlocking is needed.
        if (Outcome searched = search(service, Attributes(&key), SECRET_SEARCH_NONE, &found); searched.failed())
            return searched;
        return {found.items != nullptr, {}, {}};
    });
}

Outcome remove(const QString& key) { return clear(Attributes(&key)); }

Outcome readAll() {
    return withService([&](SecretService* service) -> Outcome {
        Found found;
        if (Outcome searched = search(service, Attributes(), kReadFlags, &found); searched.failed()) return searched;
        if (found.anyLocked) return lockedOutcome();
        QVariantMap values;
        for (GList* node = found.items.get(); node; node = node->next) {
            auto* item = SECRET_ITEM(node->data);
            const std::optional<QString> text = textOf(item);
            if (!text) return lockedOutcome();
            values.insert(keyOf(item), *text);
        }
        return {values, {}, {}};
    });
}

Outcome removeAll() { return clear(Attributes()); }

}  // namespace tw::plugins::keyring
