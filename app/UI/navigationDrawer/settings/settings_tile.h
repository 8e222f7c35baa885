// The card body of one setting: its symbol in primary blue, the title upper-cased and the
// current value below it in grey. The placing screen makes the whole card tappable.
#pragma once

#include <QPixmap>
#include <QWidget>

class QLabel;

namespace tw::settings {

class SettingsTile : public QWidget {
    Q_OBJECT
public:
    SettingsTile(const QPixmap& icon, const QString& title, const QString& subtitle, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    void setSubtitle(const QString& subtitle);
    QString title() const;
    QString subtitle() const;

Q_SIGNALS:
    void tapped();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QLabel* title_;
    QLabel* subtitle_;
};

}  // namespace tw::settings
