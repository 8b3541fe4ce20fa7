// One item of the update feed, as the updater reports it with its events.
#pragma once
#include <QString>
#include <memory>

class SUAppcastItemMBS {
public:
    SUAppcastItemMBS(const QString& title, const QString& displayVersion, const QString& signature)
        : title_(title)
        , displayVersion_(displayVersion)
        , signature_(signature)
    {
    }
    QString title() const { return title_; }
    QString displayVersionString() const { return displayVersion_; }
    QString DSASignature() const { return signature_; }

private:
    QString title_;
    QString displayVersion_;
    QString signature_;
};

using SUAppcastItemMBSPtr = std::shared_ptr<SUAppcastItemMBS>;
