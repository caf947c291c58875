#include "core/save/PlayerDataManagerScript.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "core/save/FileReader.h"
#include "core/save/GameDataCodec.h"
#include "engine/platform/Platform.h"

namespace {

constexpr const char* kFileName = "PDATA.bin";

}  // namespace

void PlayerDataManagerScript::Awake() {
    if (!ClaimInstance()) return;
    DataLoad();
}

bool PlayerDataManagerScript::DataLoad() {
    const std::string path = getDataFileName();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        GameDataClass loaded;
        if (!DeployPlayerData(path, loaded)) {
            GameData = loaded;
            return true;
        }
    }
    DataInit();
    return false;
}

std::string PlayerDataManagerScript::getDataFileName() const {
    return engine::Engine::Get().platform.PersistentDataPath() + "/" + kFileName;
}

bool PlayerDataManagerScript::DeployPlayerData(const std::string& szFile, GameDataClass& gdata) {
    auto cipherText = FileReader::Read(szFile);
    if (!cipherText) return true;
    auto plainText = AesClass->Decrypt(*cipherText);
    if (!plainText) return true;
    auto decoded = GameDataCodec::Decode(*plainText);
    if (!decoded) return true;
    gdata = *decoded;
    return false;
}

void PlayerDataManagerScript::DataInit() {
    GameData = GameDataClass{};
    GameData.SoundMute = false;
    GameData.ReviewCt = 20;
    GameData.ZenmenAdCt = 6;
    SaveData();
}

void PlayerDataManagerScript::SaveData() {
    const std::vector<uint8_t> cipherText = AesClass->Encrypt(GameDataCodec::Encode(GameData));
    fileWriter_->Write(getDataFileName(), cipherText);
}
