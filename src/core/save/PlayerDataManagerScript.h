#pragma once
// The save-data service: loads the settings record at start-up and writes it, encrypted, on request.
#include <memory>
#include <string>

#include "core/save/AesCryptography.h"
#include "core/save/AtomicFileWriter.h"
#include "core/save/FileReader.h"
#include "core/save/GameDataClass.h"
#include "core/services/SingletonService.h"

class PlayerDataManagerScript : public SingletonService<PlayerDataManagerScript> {
  public:
    static constexpr const char* kServiceName = "PlayerDataManagerScript";

    // How reading the file at start-up went.
    enum class LoadResult {
        Loaded,      // the stored record
        Unusable,    // no file, or one whose content is no record: replaced by the defaults
        Unavailable  // a file that cannot be read now: the defaults in memory, the file left alone
    };

    GameDataClass GameData;
    std::unique_ptr<AesCryptography> AesClass = std::make_unique<AesCryptography>();

    void Awake() override;
    // True when a stored record was loaded, false when a fresh one was made (and saved, unless the
    // file could not be read or there is no data folder).
    bool DataLoad();
    // The settings file, or "" when there is no data folder and the settings live in memory only.
    std::string getDataFileName() const;
    // True when the file cannot be read, decrypted or decoded; `gdata` is then left as it was.
    bool DeployPlayerData(const std::string& szFile, GameDataClass& gdata);
    // The same, telling unusable content from a file that cannot be read now (`reason` says why).
    LoadResult ReadPlayerData(const std::string& szFile, GameDataClass& gdata, std::string& reason);
    void DataInit();
    // A failed write is not reported: the record stays as it is in memory and the file as it was,
    // and the next save tries again. Writes nothing while saving is off.
    void SaveData();
    // False for the whole run once the file could not be read at start-up, or with no data folder:
    // the player's file is never written over with the defaults.
    bool SavesToFile() const { return savesToFile_; }

    // How the file is replaced and read; tests put in ones that fail. Set them before the object wakes.
    void SetFileWriter(std::unique_ptr<AtomicFileWriter> writer) { fileWriter_ = std::move(writer); }
    void SetFileReader(std::unique_ptr<FileReader> reader) { fileReader_ = std::move(reader); }

  private:
    std::unique_ptr<AtomicFileWriter> fileWriter_ = std::make_unique<AtomicFileWriter>();
    std::unique_ptr<FileReader> fileReader_ = std::make_unique<FileReader>();
    bool savesToFile_ = true;
};
