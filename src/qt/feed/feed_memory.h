#pragma once
// The feed's switch and port, kept between runs in the user's settings
// folder: phones and the bar's TV find the board again after a restart or a
// recovered match without anyone ticking the box again.
#include <QPointer>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/services.h"

namespace tabrino::qt {

class FeedServer;

class RememberedFeed : public FeedPublisher {
public:
    explicit RememberedFeed(FeedServer& server);

    // What the operator last chose: the feed on, and on which port.
    bool wanted() const { return wanted_; }
    quint16 port() const { return port_; }
    // Where the choice is kept.
    QString file() const { return file_; }

    // Kept as on, with its port, once the feed is up; a start that fails
    // (a port taken for now) keeps the choice as it was.
    bool start(std::string& why) override;
    // Kept as off.
    void stop() override;
    bool running() const override;
    std::vector<std::string> addresses() const override;
    // Opens (or brings to the front) the window with the address and its QR code.
    void showAddress() override;

private:
    void keep(bool on);

    FeedServer& server_;
    QPointer<QWidget> codeWindow_;
    QString file_;
    bool wanted_ = false;
    quint16 port_;
};

}  // namespace tabrino::qt
