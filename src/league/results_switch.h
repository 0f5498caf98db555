#pragma once
// Where the settings window's frame "Resultados en vivo" meets the link:
// the fields checked and kept in the user's file, and the link started,
// restarted or stopped at once, without a restart of the program.
#include <string>

#include "league/broker_settings.h"
#include "platform/services.h"

namespace tabrino::league {

// The fields as the frame shows them (the password left out) and back:
// what the fields give over `kept` (its password stays when none is typed,
// its certificate authority always). False with the reason in Spanish.
ResultsFields fieldsOf(const BrokerSettings& s);
bool settingsFrom(const ResultsFields& f, const BrokerSettings& kept, BrokerSettings& out, std::string& why);

class ResultsSwitch : public ResultsPublisher {
public:
    // What runs the link: the program's, with its word on the operator
    // window; or one that never connects, for the runner and screenshots.
    class Link {
    public:
        virtual ~Link() = default;
        virtual bool start(const BrokerSettings& s, std::string& why) = 0;
        virtual void stop() = 0;
        virtual bool running() const = 0;
        virtual std::string word() const = 0;
    };
    // Where the settings are kept.
    class Store {
    public:
        virtual ~Store() = default;
        virtual bool save(const BrokerSettings& s, std::string& why) = 0;
    };

    ResultsSwitch(BrokerSettings current, Store& store, Link& link)
        : current_(std::move(current)), store_(store), link_(link) {}

    ResultsFields kept() const override { return fieldsOf(current_); }
    bool passwordKept() const override { return !current_.password.empty(); }
    bool apply(const ResultsFields& f, std::string& why) override;
    std::string state() const override { return link_.running() ? link_.word() : "apagado"; }
    const BrokerSettings& current() const { return current_; }

private:
    BrokerSettings current_;
    Store& store_;
    Link& link_;
};

// The user's file. One that could not be read at start is moved aside as
// "resultados.conf.roto" before the first save, so nothing of it is lost.
class FileStore : public ResultsSwitch::Store {
public:
    FileStore(std::string path, bool brokenAtStart) : path_(std::move(path)), broken_(brokenAtStart) {}
    bool save(const BrokerSettings& s, std::string& why) override;

private:
    std::string path_;
    bool broken_;
};

// Kept in memory only, and a link that never connects: the scenario runner
// and the screenshots, which must not touch the user's files or the network.
class MemoryStore : public ResultsSwitch::Store {
public:
    bool save(const BrokerSettings& s, std::string&) override {
        kept = s;
        ++saves;
        return true;
    }
    BrokerSettings kept;
    int saves = 0;
};

class IdleLink : public ResultsSwitch::Link {
public:
    bool start(const BrokerSettings&, std::string&) override {
        running_ = true;
        return true;
    }
    void stop() override { running_ = false; }
    bool running() const override { return running_; }
    std::string word() const override { return "conectando"; }

private:
    bool running_ = false;
};

}  // namespace tabrino::league
