#pragma once
// The save-data service: loads the settings record at start-up and writes it, encrypted, on request.
#include <memory>
#include <string>

#include "core/save/AesCryptography.h"
#include "core/save/AtomicFileWriter.h"
#include "core/save/GameDataClass.h"
#include "core/services/SingletonService.h"

class PlayerDataManagerScript : public SingletonService<PlayerDataManagerScript> {
  public:
    static constexpr const char* kServiceName = "PlayerDataManagerScript";

    GameDataClass GameData;
    std::unique_ptr<AesCryptography> AesClass = std::make_unique<AesCryptography>();

    void Awake() override;
    // True when a stored record was loaded, false when a fresh one was made (and saved).
    bool DataLoad();
    std::string getDataFileName() const;
    // True when the file cannot be read, decrypted or decoded; `gdata` is then left as it was.
    bool DeployPlayerData(const std::string& szFile, GameDataClass& gdata);
    void DataInit();
    // A failed write is not reported: the record stays as it is in memory and the file as it was,
    // and the next save tries again.
    void SaveData();

    // How the file is replaced; tests put in one that fails. Set it before the object wakes.
    void SetFileWriter(std::unique_ptr<AtomicFileWriter> writer) { fileWriter_ = std::move(writer); }

  private:
    std::unique_ptr<AtomicFileWriter> fileWriter_ = std::make_unique<AtomicFileWriter>();
};
