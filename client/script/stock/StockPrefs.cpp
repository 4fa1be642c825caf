/*
 * Moves values between script parameters and the settings held by PlayerPrefs. The writers and
 * readers share one key layout: a vector goes to three suffixed float keys and a flag to an
 * integer, so both sides must change together. Keys and values are read again whenever DoAction
 * runs, so a key may change while the state is current. SetForInt stands apart, as it works on two
 * parameters and touches no stored setting.
 */
#include "client/script/stock/StockPrefs.h"

#include "client/script/NodeRegistry.h"
#include "engine/core/PlayerPrefs.h"

namespace StateMachine::Action {

using engine::PlayerPrefs;

namespace Prefs {

template <>
void SetValue<IntParameter>::DoAction() { PlayerPrefs::SetInt(Read(key), Read(value)); }
template <>
void SetValue<FloatParameter>::DoAction() { PlayerPrefs::SetFloat(Read(key), Read(value)); }
template <>
void SetValue<StringParameter>::DoAction() { PlayerPrefs::SetString(Read(key), Read(value)); }
template <>
void SetValue<BoolParameter>::DoAction() { PlayerPrefs::SetInt(Read(key), Read(value) ? 1 : 0); }
template <>
void SetValue<Vector3Parameter>::DoAction() {
    const std::string k = Read(key);
    const engine::Vector3 v = Read(value);
    PlayerPrefs::SetFloat(k + "_x", v.x);
    PlayerPrefs::SetFloat(k + "_y", v.y);
    PlayerPrefs::SetFloat(k + "_z", v.z);
}

void GetBool::DoAction() {
    // HasKey decides first, so a stored 0 gives false and the default is used just for an absent
    // key. A stored integer other than 0 counts as true.
    const std::string k = Read(key);
    Write(store, PlayerPrefs::HasKey(k) ? PlayerPrefs::GetInt(k) != 0 : Read(defaultValue));
}

void SetForInt::DoAction() {
    // The old value is taken before either write: with value 5, parameter becomes 5 and value
    // becomes 6.
    const int32_t v = Read(value);
    Write(parameter, v);
    // The sum is made in unsigned arithmetic because signed overflow is undefined; the largest
    // int32_t wraps round to the smallest.
    Write(value, static_cast<int32_t>(static_cast<uint32_t>(v) + 1u));
}

}  // namespace Prefs

template <>
void GetPref<IntParameter>::DoAction() { Write(store, PlayerPrefs::GetInt(Read(key), Read(defaultValue))); }
template <>
void GetPref<FloatParameter>::DoAction() { Write(store, PlayerPrefs::GetFloat(Read(key), Read(defaultValue))); }
template <>
void GetPref<StringParameter>::DoAction() { Write(store, PlayerPrefs::GetString(Read(key), Read(defaultValue))); }
template <>
void GetPref<Vector3Parameter>::DoAction() {
    // The suffixes must match those of SetValue<Vector3Parameter>. Each axis falls back by itself,
    // so if just "_x" is stored, y and z come from the default.
    const std::string k = Read(key);
    const engine::Vector3 d = Read(defaultValue);
    Write(store, engine::Vector3(PlayerPrefs::GetFloat(k + "_x", d.x), PlayerPrefs::GetFloat(k + "_y", d.y),
                                 PlayerPrefs::GetFloat(k + "_z", d.z)));
}

void HasKey::DoAction() { Write(store, PlayerPrefs::HasKey(Read(key))); }
void DeleteKey::DoAction() { PlayerPrefs::DeleteKey(Read(key)); }
void DeleteAll::DoAction() { PlayerPrefs::DeleteAll(); }
void Save::DoAction() { PlayerPrefs::Save(); }

// The names in quotes and the listed fields tie script data to the members, so renaming one
// affects existing scripts.
void RegisterStockPrefsActions() {
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Prefs::SetInt, "Prefs.SetInt", key, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Prefs::SetFloat, "Prefs.SetFloat", key, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Prefs::SetString, "Prefs.SetString", key, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Prefs::SetBool, "Prefs.SetBool", key, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Prefs::SetVector3, "Prefs.SetVector3", key, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Prefs::GetBool, "Prefs.GetBool", key, defaultValue, store);
    ZY_SCRIPT_ACTION_OF(OnceAction, Prefs::SetForInt, "Prefs.SetForInt", parameter, value);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetInt, "GetInt", key, defaultValue, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetFloat, "GetFloat", key, defaultValue, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetString, "GetString", key, defaultValue, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, GetVector3, "GetVector3", key, defaultValue, store);
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, HasKey, "HasKey", key, store);
    ZY_SCRIPT_ACTION_OF(OnceAction, DeleteKey, "DeleteKey", key);
    ZY_SCRIPT_ACTION_OF(OnceAction, DeleteAll, "DeleteAll");
    ZY_SCRIPT_ACTION_OF(EveryFrameAction, Save, "Save");
}

}  // namespace StateMachine::Action
