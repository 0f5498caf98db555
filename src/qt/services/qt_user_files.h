#pragma once
// Files the operator picks (a file dialog beside the window that asked) and
// the files the program keeps in the user's data folder, written whole or
// not at all.
#include <QString>

#include "platform/services.h"

namespace tabrino::qt {

class QtUserFiles : public UserFiles {
public:
    // `folder`: where kept files live (the user's data folder).
    explicit QtUserFiles(QString folder) : folder_(std::move(folder)) {}
    std::string chooseToOpen(const std::string& title, const std::string& filter) override;
    bool read(const std::string& path, std::string& bytes, std::string& why) override;
    bool readKept(const std::string& name, std::string& bytes) override;
    bool writeKept(const std::string& name, const std::string& bytes, std::string& why) override;

private:
    QString folder_;
};

}  // namespace tabrino::qt
