#pragma once
// The service that holds the party settings for the run: read from party.ini when it wakes, written
// (with the same safe writer as PDATA.bin) only when a setting changes. A missing or bad file means
// the defaults; a file that cannot be read now is left alone for the whole run, as PDATA.bin's is.
#include <memory>
#include <string>

#include "core/party/PartySettings.h"
#include "core/save/AtomicFileWriter.h"
#include "core/save/FileReader.h"
#include "core/services/SingletonService.h"

class PartySettingsScript : public SingletonService<PartySettingsScript> {
  public:
    static constexpr const char* kServiceName = "PartySettingsScript";
    static constexpr const char* kFileName = "party.ini";

    PartySettings Settings;

    void Awake() override;
    // Reads the file again; the defaults when it is missing or unusable.
    void Load();
    // Writes the settings; nothing when there is no data folder or the file could not be read.
    void Save();
    // party.ini in the data folder, or "" when there is none.
    std::string FilePath() const;
    bool SavesToFile() const { return savesToFile_; }

    void SetFileWriter(std::unique_ptr<AtomicFileWriter> writer) { fileWriter_ = std::move(writer); }
    void SetFileReader(std::unique_ptr<FileReader> reader) { fileReader_ = std::move(reader); }

  private:
    std::unique_ptr<AtomicFileWriter> fileWriter_ = std::make_unique<AtomicFileWriter>();
    std::unique_ptr<FileReader> fileReader_ = std::make_unique<FileReader>();
    bool savesToFile_ = true;
};
