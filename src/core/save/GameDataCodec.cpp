#include "core/save/GameDataCodec.h"

#include "core/save/MsgPackReader.h"
#include "core/save/MsgPackWriter.h"

std::vector<uint8_t> GameDataCodec::Encode(const GameDataClass& data) {
    MsgPackWriter w;
    w.WriteMapHeader(4);
    w.WriteRaw("SoundMute");
    w.WriteBool(data.SoundMute);
    w.WriteRaw("ZenmenAdCt");
    w.WriteInt(data.ZenmenAdCt);
    w.WriteRaw("ReviewCt");
    w.WriteInt(data.ReviewCt);
    w.WriteRaw("TutorialOFFFlg");
    w.WriteBool(data.TutorialOFFFlg);
    return w.Bytes();
}

namespace {

// Stores the value for `key` into `data`; false when the key is no field name (case matters) or
// the value does not fit the field.
bool ReadField(MsgPackReader& r, const std::string& key, GameDataClass& data) {
    auto readBool = [&r](bool& field) {
        auto v = r.ReadBool();
        if (v) field = *v;
        return v.has_value();
    };
    auto readInt = [&r](int32_t& field) {
        auto v = r.ReadInt32();
        if (v) field = *v;
        return v.has_value();
    };
    if (key == "SoundMute") return readBool(data.SoundMute);
    if (key == "ZenmenAdCt") return readInt(data.ZenmenAdCt);
    if (key == "ReviewCt") return readInt(data.ReviewCt);
    if (key == "TutorialOFFFlg") return readBool(data.TutorialOFFFlg);
    return false;
}

}  // namespace

std::optional<GameDataClass> GameDataCodec::Decode(std::span<const uint8_t> plaintext) {
    MsgPackReader r(plaintext);
    auto entries = r.ReadMapHeader();
    if (!entries) return std::nullopt;
    GameDataClass data;
    // Every entry takes at least two bytes, so even a count of four billion ends with the input.
    for (uint32_t i = 0; i < *entries; ++i) {
        auto key = r.ReadRaw();
        if (!key || !ReadField(r, *key, data)) return std::nullopt;
    }
    return data;
}
