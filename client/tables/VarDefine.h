/*
 * Offers its values as static members, read through the class name without an instance. The
 * constexpr ones are compiled into the code that uses them, so a changed value takes effect only
 * where that code is rebuilt. The one writable member is an inline static string: a single object
 * shared by the whole program, with no lock of its own.
 */
#pragma once
// Constants fixed in the client: stored-settings keys, scene names, default ids,
// limits and time units. Only the bundle download path changes, during start-up.
#include <cstdint>
#include <string>

class VarDefine {
public:
    // The strings are the stored names. A constant may be renamed freely, but a changed string no
    // longer finds a value saved under the old one.
    static constexpr const char* SettingsKey_FastIP = "FastIP";
    static constexpr const char* SettingsKey_LoginPort = "LoginPort";
    static constexpr const char* SettingsKey_CGIPort = "CGIPort";
    static constexpr const char* SettingsKey_CharacterID = "char_id";
    static constexpr const char* SettingsKey_SignInShowTime = "SignInShowTime";
    static constexpr const char* SettingsKey_FirstPackage = "FirstPackage";
    static constexpr const char* SettingsKey_BuildBundleVersion = "BuildBundleVersion";
    static constexpr const char* SettingsKey_CleanBundleCache = "CleanBundleCache";
    // 30 frames a second leave about 33 ms for each frame.
    static constexpr int32_t TargetFPS = 30;
    static constexpr int32_t Model_Prefixe_Num = 4;
    static constexpr int32_t MODEL_MONSTER_START_INDEX = 200;
    static constexpr const char* BIO_MODEL_FOLDER = "biology";
    static constexpr const char* HERO_MODEL_FOLDER = "hero";
    static constexpr int32_t MODEL_FOLDER_PREFIX_NUM = 2;
    static constexpr const char* FOLDER_STR = "/";
    static constexpr const char* MODEL_FOLDER = "model";
    static constexpr const char* Animation_FOLDER = "animation";
    static constexpr const char* Animator_FOLDER = "animator";
    static constexpr bool SYSLOCKSTATE = true;
    static constexpr bool SYSNOVICETEACHINGSTATE = false;
    static constexpr int32_t RESOURCE_LOADER_DEFAULT = 2;
    // The base path of bundle downloads: set at boot from the built-in connection setup,
    // replaced by the redirect step (always ending in "/"); written only during start-up.
    static inline std::string ASSETBOUNDLE_DOWNLOADING_PATH;
    // Hours ahead of UTC; multiply by X_HOUR_SECONDS for an offset in seconds, 8 * 3600 = 28800.
    static constexpr int32_t TIME_ZONE_TW = 8;
    static constexpr float CUTSCENE_CAMERA_FOV = 80.0f;
    static constexpr float HUD_TEXT_DELAY_TIME = 0.2f;
    static constexpr float NEED_MOVE_BACK_DISTANCE = 0.6f;
    static constexpr const char* UI_EPGO_PREFIX = "pos_";
    static constexpr int32_t ONE_STAR_EP = 200;
    static constexpr const char* DEFAULT_LAYER_NAME = "Default";
    // The scene strings carry their own spelling, with a 1 after Zy in two of them, so they cannot
    // be derived from the constant names.
    static constexpr const char* Zy_LOGIN_SCENE = "Zy1Login";
    static constexpr const char* Zy_OPENING_DIALOG_SCENE = "DialogScene";
    static constexpr const char* Zy_MAIN_SCENE = "Zy1Game";
    static constexpr int32_t CHAR_BASE_ID = 1000000;
    // Lies outside the range of zero-based indexes, so 0 remains usable as a real index.
    static constexpr int32_t INDEX_NONE = -1;
    // Each unit builds on the one before: 60 * 60 = 3600 and 24 * 3600 = 86400.
    static constexpr int32_t X_MINUTE_SECONDS = 60;
    static constexpr int32_t X_HOUR_SECONDS = 3600;
    static constexpr int32_t X_DAY_SECONDS = 86400;
    static constexpr float m_MainMenuBtnReactionTime = 1.5f;
    static constexpr float m_ElementChatBtnReactionTime = 2.0f;
    static constexpr float m_TriggerAvaterBtnReactionTime = 0.5f;
    static constexpr float m_RefineReactionTime = 0.8f;
    static constexpr int32_t x_RenderQuantityLow = 0;
    static constexpr int32_t x_RenderQuantityDefault = 1;
    // About two thirds: a side of 1080 becomes 720.
    static constexpr double x_RenderQuantityDownScale = 0.6666667;
    static constexpr int32_t FIRST_CHAPTER = 0;
    static constexpr int32_t MAX_AUTO_STAGE_TIMES = 5;
    static constexpr int32_t STORY_DIVERSE_TRESHOLD = 90;
    static constexpr int32_t DEFAULT_PSYCHO_TEST = 1;
    static constexpr int32_t DEFAULT_REFRESH_SHOP_COST = 30;
    static constexpr int32_t MAX_REFRESH_SHOP_TIMES = 3;
    static constexpr int32_t FRIEND_KEY = 3;
    static constexpr int32_t DEFAULT_AVATAR_FRAME = 999;
    static constexpr int32_t DEFAULT_PET = 1;
    static constexpr const char* DEFAULT_CAT = "cat001";
    static constexpr int32_t DEFAULT_CAT_EXTERIOR = 500;
    static constexpr int32_t MAX_TREASURE_AMOUNT = 3;
    // The furniture defaults are 100 apart, from 1 to 1101, one for each kind. They are not listed
    // in numeric order: the carpet (701) stands before the sofa (301).
    static constexpr int32_t DEFAULT_FURNITURE_WALL = 1;
    static constexpr int32_t DEFAULT_FURNITURE_FLOOR = 101;
    static constexpr int32_t DEFAULT_FURNITURE_WINDOW = 201;
    static constexpr int32_t DEFAULT_FURNITURE_CARPET = 701;
    static constexpr int32_t DEFAULT_FURNITURE_SOFA = 301;
    static constexpr int32_t DEFAULT_FURNITURE_SHOWCASE = 401;
    static constexpr int32_t DEFAULT_FURNITURE_WARDROBE = 501;
    static constexpr int32_t DEFAULT_FURNITURE_BED = 601;
    static constexpr int32_t DEFAULT_FURNITURE_WALL_DECORATION = 801;
    static constexpr int32_t DEFAULT_FURNITURE_DESK = 901;
    static constexpr int32_t DEFAULT_FURNITURE_BOOKCASE = 1001;
    static constexpr int32_t DEFAULT_FURNITURE_DECORATION = 1101;
    // The maximum speed is the smaller number and the minimum the larger, so a clamp needs
    // MAX_DIALOG_SPEED as its lower bound and MIN_DIALOG_SPEED as its upper one.
    static constexpr float MAX_DIALOG_SPEED = 0.005f;
    static constexpr float MIN_DIALOG_SPEED = 0.2f;
    static constexpr const char* PREVIEW_SOUND = "ui005";
    static constexpr const char* BUY_FAIL_SOUND = "ui007";
    static constexpr const char* BUY_SUCCESS_SOUND = "ui126";
    static constexpr const char* PHONE_CALL_SOUND = "scene002";
    static constexpr int32_t DAILY_RESET_HOUR = 5;
};
