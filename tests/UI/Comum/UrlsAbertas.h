#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

// Catches what the program hands to the desktop to open, for one URL scheme,
// for its life: the addresses are recorded and nothing is opened.
class UrlsAbertas : public QObject {
    Q_OBJECT

public:
    explicit UrlsAbertas(QString scheme);
    ~UrlsAbertas() override;

    const QList<QUrl> &Urls() const { return FUrls; }

public slots:
    void Abrir(const QUrl &url);

private:
    QString FScheme;
    QList<QUrl> FUrls;
};
