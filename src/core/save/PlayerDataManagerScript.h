#pragma once
// The save-data service: loads the settings record at start-up and writes it, encrypted, on request.
#include <memory>
#include <string>

#include "core/save/AesCryptography.h"
#include "core/save/GameDataClass.h"
#include "core/services/SingletonService.h"

class PlayerDataManagerScript : public SingletonService<PlayerDataManagerScript> {
  public:
    static constexpr const char* kServiceName = "PlayerDataManagerScript";

    GameDataClass GameData;
    std::unique_ptr<AesCryptography> AesClass = std::make_unique<AesCryptography>();

    void Awake() override;
    bool DataLoad();
    std::string getDataFileName() const;
    // True when the file cannot be read, decrypted or decoded.
    bool DeployPlayerData(const std::string& szFile, GameDataClass& gdata);
    void DataInit();
    void SaveData();
};
