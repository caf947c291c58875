/*
 * Keeps the player's settings in one encrypted file: read when the object wakes, written whenever
 * SaveData is called. A load goes through path, read, decrypt and decode, and GameData takes the
 * stored record only when all of them succeed; otherwise DataInit fills in defaults and ends with
 * a save. savesToFile_ ties the two directions together, because it decides whether that save
 * reaches the disk.
 */
#include "core/save/PlayerDataManagerScript.h"

#include <optional>
#include <vector>

#include "core/save/GameDataCodec.h"
#include "engine/Engine.h"
#include "engine/platform/Platform.h"

namespace {

constexpr const char* kFileName = "PDATA.bin";
// A save takes milliseconds; a temporary file this old was left by a game that was killed.
constexpr int kStaleTempSeconds = 10 * 60;

}  // namespace

void PlayerDataManagerScript::Awake() {
    if (!ClaimInstance()) return;
    DataLoad();
}

bool PlayerDataManagerScript::DataLoad() {
    const std::string path = getDataFileName();
    if (path.empty()) {
        // No data folder (the platform has said so): the defaults, in memory only.
        savesToFile_ = false;
        DataInit();
        return false;
    }
    AtomicFileWriter::RemoveStaleTemps(path, kStaleTempSeconds);
    GameDataClass loaded;
    std::string reason;
    switch (ReadPlayerData(path, loaded, reason)) {
        case LoadResult::Loaded:
            GameData = loaded;
            return true;
        case LoadResult::Unavailable:
            // The player's record may be fine behind a passing fault: never write the defaults over it.
            engine::Engine::Get().Log("tapparty: cannot read " + path + " (" + reason +
                                      "); playing with the default settings, not saved");
            // Must be cleared before DataInit below, whose closing SaveData would otherwise
            // replace the file.
            savesToFile_ = false;
            break;
        // savesToFile_ stays true here, so DataInit writes a fresh record in place of the missing
        // or undecodable one.
        case LoadResult::Unusable:
            break;
    }
    DataInit();
    return false;
}

std::string PlayerDataManagerScript::getDataFileName() const {
    const std::string dir = engine::Engine::Get().platform.PersistentDataPath();
    return dir.empty() ? std::string() : dir + "/" + kFileName;
}

// The result runs opposite to DataLoad's: true means failure.
bool PlayerDataManagerScript::DeployPlayerData(const std::string& szFile, GameDataClass& gdata) {
    std::string reason;
    return ReadPlayerData(szFile, gdata, reason) != LoadResult::Loaded;
}

PlayerDataManagerScript::LoadResult PlayerDataManagerScript::ReadPlayerData(const std::string& szFile,
                                                                            GameDataClass& gdata,
                                                                            std::string& reason) {
    const FileRead file = fileReader_->Read(szFile);
    if (!file.ok()) {
        reason = file.Reason();
        // Only CannotReadNow protects the file; any other failed read counts as Unusable and lets
        // the defaults replace it.
        return file.outcome == FileReadOutcome::CannotReadNow ? LoadResult::Unavailable
                                                              : LoadResult::Unusable;
    }
    auto plainText = AesClass->Decrypt(file.bytes);
    auto decoded = plainText ? GameDataCodec::Decode(*plainText) : std::nullopt;
    if (!decoded) {
        reason = "not a settings record";
        return LoadResult::Unusable;
    }
    // The only assignment to gdata, which is why a failure at any earlier step leaves it
    // untouched.
    gdata = *decoded;
    return LoadResult::Loaded;
}

void PlayerDataManagerScript::DataInit() {
    // Resets the whole record first, so fields not set below get the class's own initial values.
    GameData = GameDataClass{};
    GameData.SoundMute = false;
    GameData.ReviewCt = 20;
    GameData.ZenmenAdCt = 6;
    SaveData();
}

void PlayerDataManagerScript::SaveData() {
    if (!savesToFile_) return;
    const std::vector<uint8_t> cipherText = AesClass->Encrypt(GameDataCodec::Encode(GameData));
    fileWriter_->Write(getDataFileName(), cipherText);
}
