// The screen audit the gallery runs finds each kind of fault in a small screen that has
// it, by what a player would see, and nothing in the parts that only look alike: a
// background that bleeds, a list its mask clips, a transparent or moving element, a
// text that ends in an ellipsis or shrinks to fit, a button under a window's shade.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/core/DeviceSettings.h"
#include "engine/core/Files.h"
#include "engine/render/TextGenerator.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScreenAudit.h"
#include "engine/ui/StandsFor.h"
#include "tests/engine/render/RenderTestUtil.h"

using namespace rendertest;

namespace {

bool Within(const GameObject* go, const GameObject* root) {
    for (; go; go = go->parent())
        if (go == root) return true;
    return false;
}

class ScreenAuditTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        RegisterTweenTypes();
        TextGenerator::Reset();
        ASSERT_TRUE(TextGenerator::HasFont()) << "no font: install fonts-noto-cjk";
    }
    void TearDown() override {
        DeviceSettings::Remove("render.fallback_fonts");
        TextGenerator::Reset();
        RenderTest::TearDown();
    }
    // The fixture screen tests/engine/ui/audit/NAME.json, laid out.
    GameObject* Screen(const std::string& name) {
        std::string json, error;
        EXPECT_TRUE(Files::ReadAllText(zytest::SourceDir() + "/tests/engine/ui/audit/" + name + ".json", json));
        auto tpl = Template::Parse(name, json, nullptr, &error);
        EXPECT_TRUE(tpl) << error;
        if (!tpl) return nullptr;
        GameObject* go = tpl->Instantiate();
        Frames(2);
        return go;
    }
    // "check element" of every finding (the element's name, its path's last part).
    static std::set<std::string> Found(const std::vector<AuditFinding>& findings) {
        std::set<std::string> out;
        for (const AuditFinding& f : findings) out.insert(f.check + " " + f.path.substr(f.path.rfind('/') + 1));
        return out;
    }
};

TEST_F(ScreenAuditTest, AnElementPartlyOffTheScreenIsFoundButNotABleedAMaskedListOrAMovingOne) {
    GameObject* root = Screen("offscreen");
    ASSERT_TRUE(root);
    // A glow whose picture inks only its middle: its box passes the edge, its ink does not.
    auto glow = Picture("glow", 64, 64, [](int x, int y) {
        return x >= 16 && x < 48 && y >= 16 && y < 48 ? Color32(255, 240, 200, 255) : Color32(0, 0, 0, 0);
    });
    root->transform()->Find("glow")->gameObject()->GetComponent<Image>()->SetSprite(
        std::make_shared<Sprite>("glow", glow, Rect(0, 0, 64, 64)));
    const AuditLook before = ScreenAudit::Look();
    // A comment flies across the screen, moved by code a frame at a time.
    RectTransform* comment = root->transform()->Find("comment")->gameObject()->GetComponent<RectTransform>();
    comment->SetAnchoredPosition(comment->anchoredPosition() + Vector2{-6, 0});
    Frames(1);
    EXPECT_EQ(Found(ScreenAudit::Run()), (std::set<std::string>{"offscreen panel_left", "offscreen long_line", "offscreen comment"}));
    AuditOptions looked;
    looked.before = &before;
    const auto findings = ScreenAudit::Run(looked);
    EXPECT_EQ(Found(findings), (std::set<std::string>{"offscreen panel_left", "offscreen long_line"}));
    for (const AuditFinding& f : findings) {
        if (f.path == "offscreen/panel_left") {
            EXPECT_NE(f.reason.find("x -30..90"), std::string::npos) << f.reason;
        }
    }
}

TEST_F(ScreenAuditTest, ATextItsBoxCutsIsFoundUnlessItEndsInAnEllipsisOrFits) {
    GameObject* root = Screen("text");
    ASSERT_TRUE(root);
    const auto findings = ScreenAudit::Run();
    EXPECT_EQ(Found(findings), (std::set<std::string>{"text cut", "text fit_small"}));
    for (const AuditFinding& f : findings) {
        if (f.path == "text/cut") {
            EXPECT_NE(f.reason.find("cut by its box after \"林柏宇的\""), std::string::npos) << f.reason;
        }
    }
    // The ellipsis is drawn: the shown line ends in it, within the box.
    auto* dots = root->transform()->Find("dots")->gameObject()->GetComponent<UIText>();
    TextLayout lay;
    TextMetrics::Lay(dots->text(), dots->GetGenerationSettings({120, 48}), lay);
    ASSERT_EQ(lay.lines.size(), 1u);
    EXPECT_TRUE(lay.ellipsized);
    EXPECT_EQ(lay.glyphs[lay.lines[0].to - 1].cp, U'\u2026');
    EXPECT_LE(lay.lines[0].width, 120.5f);
    EXPECT_GE(lay.lines[0].to, 3u) << "as much of the text as fits before it";
}

TEST_F(ScreenAuditTest, ACharacterNoFontHasIsFound) {
    ASSERT_TRUE(Screen("glyph"));
    EXPECT_TRUE(ScreenAudit::Run().empty()) << "the symbol font draws the letter";
    DeviceSettings::Set("render.fallback_fonts", "none");
    Frames(1);
    const auto findings = ScreenAudit::Run();
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].check, "glyph");
    EXPECT_EQ(findings[0].path, "glyph/banner");
    EXPECT_NE(findings[0].reason.find("U+2709"), std::string::npos);
}

TEST_F(ScreenAuditTest, AButtonWhoseCentreAnotherElementTakesIsFoundButNotOneUnderAWindow) {
    GameObject* root = Screen("covered");
    ASSERT_TRUE(root);
    const auto findings = ScreenAudit::Run();
    EXPECT_EQ(Found(findings), (std::set<std::string>{"covered btn_badge", "covered btn_low"}));
    for (const AuditFinding& f : findings) {
        if (f.path == "covered/screen/btn_low") {
            EXPECT_NE(f.reason.find("covered/frame/bar lies over it"), std::string::npos) << f.reason;
        }
    }
    // A banner over the screen takes the taps it covers; a pop-up the caller names is apart.
    GameObject* toast = root->transform()->Find("toast")->gameObject();
    toast->SetActive(true);
    Frames(1);
    EXPECT_EQ(Found(ScreenAudit::Run()), (std::set<std::string>{"covered btn_badge", "covered btn_label", "covered btn_low"}));
    AuditOptions popups;
    popups.popupOver = [toast](const GameObject* over, const GameObject* button) {
        return Within(over, toast) && !Within(button, toast);
    };
    EXPECT_EQ(Found(ScreenAudit::Run(popups)), (std::set<std::string>{"covered btn_badge", "covered btn_low"}));
    toast->SetActive(false);
    // A window over the screen: the screen's buttons wait for it; the window's own are free.
    root->transform()->Find("window")->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_TRUE(ScreenAudit::Run().empty());
}

}  // namespace

namespace {

using Shown = std::vector<std::string>;

// "path what shows [rich] [kind=id ...]" of every element the audit says is shown.
Shown ShownNow() {
    Shown out;
    for (const ShownElement& e : ScreenAudit::Shown()) {
        std::string line = e.path.substr(e.path.find('/') + 1) + " " + e.what + " " + e.shows + (e.rich ? " rich" : "");
        for (const auto& [kind, id] : e.standsFor) line += " " + kind + "=" + id;
        out.push_back(line);
    }
    return out;
}

TEST_F(ScreenAuditTest, ShownListsTheTextsAndPicturesSeenWithWhatTheyStandFor) {
    Canvas* canvas = MakeCanvas("screen");
    GameObject* root = canvas->gameObject();
    auto face = std::make_shared<Sprite>("card_1003_1_3", Picture("card_1003_1_3", 8, 8, [](int, int) {
        return Color32(250, 220, 200, 255);
    }), Rect(0, 0, 8, 8));
    Image* avatar = MakeGraphic("avatar", root, {-100, 200}, {80, 80});
    avatar->SetSprite(face);
    StandsFor::Set(avatar->gameObject(), "person", "player:月光");
    auto* name = MakeGraphic<UIText>("name", root, {0, 200}, {160, 40});
    name->SetText("<b>月光</b>");
    name->SetSupportRichText(false);
    StandsFor::Set(name->gameObject(), "name", "player:月光");
    StandsFor::Set(name->gameObject(), "person", "player:月光");
    auto* owned = MakeGraphic<UIText>("owned", root, {0, 100}, {200, 40});
    owned->SetText("擁有：12800");
    StandsFor::Set(owned->gameObject(), "count", "currency:1");
    // Not seen: a plain shape, a transparent picture, one off the screen, one a mask clips
    // away, an empty text, an inactive one.
    MakeGraphic("shape", root, {0, 0}, {300, 20}, Color(0.5f, 0.5f, 0.9f, 1));
    MakeGraphic("clear", root, {0, -50}, {80, 80}, Color(1, 1, 1, 0))->SetSprite(face);
    MakeGraphic("away", root, {600, 0}, {80, 80})->SetSprite(face);
    RectTransform* list = MakeRect("list", root, {0, -150}, {200, 60});
    list->gameObject()->AddComponent<RectMask2D>();
    MakeGraphic("hidden_row", list->gameObject(), {0, -200}, {200, 40})->SetSprite(face);
    MakeGraphic("seen_row", list->gameObject(), {0, 0}, {200, 40})->SetSprite(face);
    MakeGraphic<UIText>("empty", root, {0, -250}, {200, 40});
    MakeGraphic<UIText>("off", root, {0, -280}, {200, 40})->SetText("不見");
    root->transform()->Find("off")->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_EQ(ShownNow(), (Shown{"avatar image card_1003_1_3 person=player:月光",
                                 "name text <b>月光</b> name=player:月光 person=player:月光",
                                 "owned text 擁有：12800 rich count=currency:1", "list/seen_row image card_1003_1_3"}));
    // A kind set again takes the new id; an empty id takes the kind away.
    StandsFor::Set(name->gameObject(), "person", "");
    StandsFor::Set(owned->gameObject(), "count", "item:301");
    EXPECT_EQ(StandsFor::Of(owned->gameObject(), "count"), "item:301");
    EXPECT_EQ(StandsFor::Of(name->gameObject(), "person"), "");
    EXPECT_EQ(ShownNow()[1], "name text <b>月光</b> name=player:月光");
}

}  // namespace

namespace {

// A picture with detail in every pixel: stretched, it shows its pixels.
std::shared_ptr<Sprite> Detailed(const std::string& name, int size) {
    auto t = Picture(name, size, size, [](int x, int y) {
        return Color32(static_cast<uint8_t>(x * 37 % 256), static_cast<uint8_t>(y * 53 % 256), 120, 255);
    });
    return std::make_shared<Sprite>(name, t, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
}

// A round frame: a ring on transparency.
std::shared_ptr<Sprite> Ring(int size) {
    auto t = Picture("ring", size, size, [size](int x, int y) {
        const float r = size / 2.0f, dx = x + 0.5f - r, dy = y + 0.5f - r, d = std::sqrt(dx * dx + dy * dy);
        return d <= r && d >= r * 0.84f ? Color32(250, 200, 90, 255) : Color32(0, 0, 0, 0);
    });
    return std::make_shared<Sprite>("ring", t, Rect(0, 0, static_cast<float>(size), static_cast<float>(size)));
}

// A card's rarity frame drawn as a plain picture: a band 4 px wide along a rectangle with
// corners of radius 6, its middle empty.
std::shared_ptr<Sprite> Rim(int w, int h) {
    auto t = Picture("rim", w, h, [w, h](int x, int y) {
        const float qx = std::abs(x + 0.5f - w / 2.0f) - (w / 2.0f - 6), qy = std::abs(y + 0.5f - h / 2.0f) - (h / 2.0f - 6);
        const float d = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - 6;
        return d <= 0 && d >= -4 ? Color32(230, 120, 220, 255) : Color32(0, 0, 0, 0);
    });
    return std::make_shared<Sprite>("rim", t, Rect(0, 0, static_cast<float>(w), static_cast<float>(h)));
}

TEST_F(ScreenAuditTest, APictureDrawnPastTwiceItsPixelsIsFoundButNotAStretchedPanelOrAFill) {
    GameObject* root = MakeCanvas("screen")->gameObject();
    MakeGraphic("sharp", root, {-100, 200}, {80, 80})->SetSprite(Detailed("sharp", 80));
    MakeGraphic("retina", root, {0, 200}, {80, 80})->SetSprite(Detailed("retina", 40));
    MakeGraphic("blocky", root, {100, 200}, {80, 80})->SetSprite(Detailed("blocky", 20));
    Image* tall = MakeGraphic("tall", root, {-100, 50}, {30, 200});
    tall->SetSprite(Detailed("tall", 30));  // stretched one way only: still past 2x
    Image* kept = MakeGraphic("kept", root, {0, 50}, {60, 200});
    kept->SetSprite(Detailed("kept", 30));
    kept->SetPreserveAspect(true);  // drawn 60x60: twice its pixels
    Image* panel = MakeGraphic("panel", root, {0, -100}, {300, 120});
    panel->SetSprite(FrameSprite());
    panel->SetType(Image::Type::Sliced);
    MakeGraphic("fill", root, {0, -250}, {300, 60})->SetSprite(std::make_shared<Sprite>(
        "fill", Picture("fill", 4, 4, [](int, int) { return Color32(200, 80, 120, 255); }), Rect(0, 0, 4, 4)));
    // A fade from top to bottom stretched across (each row one colour), and one stretched down too.
    auto fade = [](const std::string& name) {
        return std::make_shared<Sprite>(
            name, Picture(name, 16, 32, [](int, int y) { return Color32(255, 255, 255, static_cast<uint8_t>(255 - y * 6)); }),
            Rect(0, 0, 16, 32));
    };
    MakeGraphic("bar", root, {0, -300}, {340, 30})->SetSprite(fade("bar"));
    MakeGraphic("long_fade", root, {150, 50}, {40, 160})->SetSprite(fade("long_fade"));
    Frames(1);
    const auto findings = ScreenAudit::Run();
    EXPECT_EQ(Found(findings), (std::set<std::string>{"upscale blocky", "upscale tall", "upscale long_fade"}));
    for (const AuditFinding& f : findings) {
        if (f.path == "screen/blocky") {
            EXPECT_NE(f.reason.find("4.0 times its 20x20 pixels"), std::string::npos) << f.reason;
        }
    }
    // A picture that grows between two looks (a ring spreading out) is not judged still.
    const AuditLook before = ScreenAudit::Look();
    root->transform()->Find("blocky")->gameObject()->GetComponent<RectTransform>()->SetSizeDelta({90, 90});
    Frames(1);
    AuditOptions looked;
    looked.before = &before;
    EXPECT_EQ(Found(ScreenAudit::Run(looked)), (std::set<std::string>{"upscale tall", "upscale long_fade"}));
}

TEST_F(ScreenAuditTest, ASquarePictureUnderARoundFrameIsFoundUnlessAShapeMaskCutsIt) {
    GameObject* root = MakeCanvas("screen")->gameObject();
    auto face = Detailed("face", 80);
    // A square face with a ring drawn over it: its corners stand out of the ring.
    MakeGraphic("bare", root, {-100, 200}, {80, 80})->SetSprite(face);
    MakeGraphic("bare_ring", root, {-100, 200}, {80, 80})->SetSprite(Ring(80));
    // The same, cut round by a mask of a circle.
    RectTransform* round = MakeRect("round", root, {100, 200}, {80, 80});
    Image* shape = round->gameObject()->AddComponent<Image>();
    shape->SetSprite(CircleSprite(80));
    round->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    MakeGraphic("cut", round->gameObject(), {0, 0}, {80, 80})->SetSprite(face);
    MakeGraphic("cut_ring", root, {100, 200}, {80, 80})->SetSprite(Ring(80));
    // A square card in a square frame, and a small square icon on a round button.
    MakeGraphic("card", root, {-100, 0}, {80, 80})->SetSprite(face);
    Image* frame = MakeGraphic("card_frame", root, {-100, 0}, {84, 84});
    frame->SetSprite(FrameSprite());
    frame->SetType(Image::Type::Sliced);
    frame->SetFillCenter(false);
    MakeGraphic("button", root, {100, 0}, {80, 80})->SetSprite(CircleSprite(80));
    MakeGraphic("icon", root, {100, 0}, {40, 40})->SetSprite(Detailed("icon", 40));
    // A square card under its rarity frame, a plain picture of a rounded rectangle's rim: its
    // corners are inked along the diagonal, where a circle's are empty.
    MakeGraphic("rare", root, {0, -200}, {59, 79})->SetSprite(face);
    MakeGraphic("rare_rim", root, {0, -200}, {59, 79})->SetSprite(Rim(59, 79));
    Frames(1);
    const auto findings = ScreenAudit::Run();
    EXPECT_EQ(Found(findings), (std::set<std::string>{"mask bare"}));
    for (const AuditFinding& f : findings) EXPECT_NE(f.reason.find("screen/bare_ring"), std::string::npos) << f.reason;
}

TEST_F(ScreenAuditTest, ATagOrNumberDrawnStraightOnAFaceOrIconIsFoundButNotOnItsOwnPlateOrUnderAWindow) {
    GameObject* root = MakeCanvas("screen")->gameObject();
    Image* avatar = MakeGraphic("avatar", root, {-80, 200}, {120, 120});
    avatar->SetSprite(Detailed("face", 120));
    StandsFor::Set(avatar->gameObject(), "person", "player:月光");
    Image* frame = MakeGraphic("frame", root, {-80, 200}, {124, 124});  // a frame: not a tag
    frame->SetSprite(FrameSprite());
    frame->SetType(Image::Type::Sliced);
    frame->SetFillCenter(false);
    MakeGraphic("tag", root, {-80, 170}, {90, 30}, Color(0.9f, 0.3f, 0.4f, 1));
    auto* tagText = MakeGraphic<UIText>("tag_text", root->transform()->Find("tag")->gameObject(), {0, 0}, {90, 30});
    tagText->SetText("隊伍中");  // on its own plate
    auto* name = MakeGraphic<UIText>("name", root, {-80, 110}, {120, 30});
    name->SetText("月光");  // below the face
    Image* icon = MakeGraphic("icon", root, {80, 200}, {100, 100});
    icon->SetSprite(Detailed("fish", 100));
    StandsFor::Set(icon->gameObject(), "item", "item:301");
    auto* qty = MakeGraphic<UIText>("qty", root, {100, 170}, {60, 30});
    qty->SetText("x5");  // a number straight on the icon
    qty->SetAlignment(TextAnchor::MiddleRight);
    // A rarity star along the face's lower edge is the frame's: not a tag.
    MakeGraphic("star_edge", root, {-120, 150}, {20, 20})->SetSprite(CircleSprite(20));
    // A star badge over the level's text.
    auto* level = MakeGraphic<UIText>("level", root, {0, 0}, {120, 40});
    level->SetText("Lv.20");
    MakeGraphic("star", root, {-30, 0}, {40, 40})->SetSprite(CircleSprite(40));
    // A standing figure kept at its aspect in a wide box: a button's label beside it lies on
    // nothing of it, a banner over its body does.
    Image* idol = MakeGraphic("idol", root, {0, -180}, {340, 200});
    idol->SetSprite(std::make_shared<Sprite>("idol", Picture("idol", 60, 120, [](int x, int y) {
        return Color32(static_cast<uint8_t>(x * 37 % 256), static_cast<uint8_t>(y * 53 % 256), 120, 255);
    }), Rect(0, 0, 60, 120)));
    idol->SetPreserveAspect(true);
    StandsFor::Set(idol->gameObject(), "person", "char:11");
    MakeGraphic<UIText>("side_label", root, {-130, -180}, {60, 30})->SetText("手機");
    MakeGraphic("banner", root, {0, -200}, {60, 36}, Color(0.5f, 0.3f, 0.6f, 1));
    // A title whose upper half lies under a top bar's faint fading edge: tinted, not hidden.
    auto* title = MakeGraphic<UIText>("title", root, {0, 290}, {120, 30});
    title->SetText("卡片");
    MakeGraphic("veil", root, {0, 300}, {200, 20}, Color(1, 0.9f, 0.95f, 0.3f));
    // A label a picker's panel hides whole, with the picker's own cells over part of it.
    auto* hidden = MakeGraphic<UIText>("hidden", root, {-120, -290}, {100, 30});
    hidden->SetText("決斷課");
    MakeGraphic("picker", root, {-120, -280}, {110, 60}, Color(1, 0.95f, 0.97f, 1));
    MakeGraphic("picker_cell", root, {-150, -285}, {40, 40}, Color(0.9f, 0.85f, 0.9f, 1));
    Frames(1);
    EXPECT_EQ(Found(ScreenAudit::Run()), (std::set<std::string>{"over tag", "over qty", "over level", "over banner"}));
    // A window over it all: its shade and panel cover the screen below, and its own text
    // lies on its panel.
    GameObject* window = MakeRect("window", root, {0, 0}, {360, 640})->gameObject();
    MakeGraphic("shade", window, {0, 0}, {360, 640}, Color(0, 0, 0, 0.6f));
    MakeGraphic("panel", window, {0, 150}, {300, 200}, Color(1, 0.95f, 0.9f, 1));
    MakeGraphic<UIText>("message", window, {-60, 200}, {160, 40})->SetText("確定嗎？");
    Frames(1);
    EXPECT_EQ(Found(ScreenAudit::Run()), (std::set<std::string>{"over tag", "over qty", "over level", "over banner"}))
        << "what lies under the window is told as before, nothing of the window";
}

TEST_F(ScreenAuditTest, APanelOrBannerLaidOverPartOfAFaceOrIconIsFoundButNotOneBesideItOrItsFrame) {
    GameObject* root = MakeCanvas("screen")->gameObject();
    // A chat: an avatar, a photo's bubble that starts over its right edge, a text bubble clear of it.
    Image* avatar = MakeGraphic("avatar", root, {-130, 200}, {70, 70});
    avatar->SetSprite(Detailed("face", 70));
    StandsFor::Set(avatar->gameObject(), "person", "char:12");
    MakeGraphic("photo", root, {10, 140}, {240, 180}, Color(1, 1, 1, 1));
    Image* other = MakeGraphic("other", root, {-130, 0}, {70, 70});
    other->SetSprite(Detailed("face", 70));
    StandsFor::Set(other->gameObject(), "person", "char:11");
    MakeGraphic("bubble", root, {30, 0}, {230, 70}, Color(1, 1, 1, 1));
    Image* ringed = MakeGraphic("ringed", root, {100, -200}, {70, 70});
    ringed->SetSprite(Detailed("face", 70));
    StandsFor::Set(ringed->gameObject(), "person", "player:1");
    Image* ring = MakeGraphic("ring", root, {100, -200}, {76, 76});  // its frame, over it whole
    ring->SetSprite(FrameSprite());
    ring->SetType(Image::Type::Sliced);
    ring->SetFillCenter(false);
    // An icon with a faint veil over its lower half: tinted, not hidden.
    Image* icon = MakeGraphic("icon", root, {-100, -200}, {70, 70});
    icon->SetSprite(Detailed("fish", 70));
    StandsFor::Set(icon->gameObject(), "item", "item:301");
    MakeGraphic("veil", root, {-100, -260}, {120, 80}, Color(1, 1, 1, 0.2f));
    Frames(1);
    EXPECT_EQ(Found(ScreenAudit::Run()), (std::set<std::string>{"over avatar"}));
    // A banner across the top over a second face: found too, the panel under the first one stays.
    Image* top = MakeGraphic("top_face", root, {-130, 290}, {60, 60});
    top->SetSprite(Detailed("face", 60));
    StandsFor::Set(top->gameObject(), "person", "player:1");
    MakeGraphic("banner", root, {20, 295}, {300, 50}, Color(0.98f, 0.97f, 0.98f, 1));
    Frames(1);
    EXPECT_EQ(Found(ScreenAudit::Run()), (std::set<std::string>{"over avatar", "over top_face"}));
}

// A list in its panel: rows of 80 px, the third one cut by the list's mask at its foot.
GameObject* ListOnPanel(GameObject* root, const std::string& name, Vector2 at, float panelHeight) {
    GameObject* panel = MakeGraphic(name, root, at, {170, panelHeight}, Color(1, 0.95f, 0.9f, 1))->gameObject();
    RectTransform* list = MakeRect("list", panel, {0, panelHeight / 2 - 100}, {150, 200});
    list->gameObject()->AddComponent<RectMask2D>();
    for (int i = 0; i < 3; ++i) {
        GameObject* row = MakeGraphic("row" + std::to_string(i), list->gameObject(), {0, 60.0f - 80.0f * i}, {150, 76},
                                      Color(0.8f, 0.6f, 0.7f, 1))->gameObject();
        MakeGraphic<UIText>("title", row, {0, 0}, {130, 30})->SetText("任務");
    }
    return panel;
}

TEST_F(ScreenAuditTest, AListRowCutAtTheFootOfAListWithRoomBelowItIsFound) {
    GameObject* root = MakeCanvas("screen")->gameObject();
    ListOnPanel(root, "roomy", {-88, 100}, 400);  // 200 px of panel under the list, empty
    ListOnPanel(root, "tight", {88, 200}, 210);   // the panel ends under the list
    GameObject* busy = ListOnPanel(root, "busy", {88, -150}, 300);
    MakeGraphic("claim", busy, {0, -110}, {140, 60}, Color(0.9f, 0.4f, 0.5f, 1));  // a button under the list
    // A picture grown to 1.4 in its window on an empty panel: cropped on every side but the top, not a cut row.
    GameObject* cell = MakeGraphic("cell", root, {-88, -200}, {120, 160}, Color(1, 0.95f, 0.9f, 1))->gameObject();
    RectTransform* window = MakeRect("view", cell, {0, 30}, {80, 80});
    window->gameObject()->AddComponent<RectMask2D>();
    MakeGraphic("icon", window->gameObject(), {0, -16}, {112, 112}, Color(0.8f, 0.6f, 0.7f, 1));
    Frames(1);
    const auto findings = ScreenAudit::Run();
    ASSERT_EQ(Found(findings), (std::set<std::string>{"rowcut row2"}));
    EXPECT_EQ(findings[0].path, "screen/roomy/list/row2");
    EXPECT_NE(findings[0].reason.find("lower 38 px"), std::string::npos) << findings[0].reason;
}

TEST_F(ScreenAuditTest, AListRowCutOverALabelThatCouldMoveDownIntoAnEmptyPanelFootIsFound) {
    GameObject* root = MakeCanvas("screen")->gameObject();
    // A second list's label right under the first list, and 150 px of the panel empty at its foot.
    GameObject* stacked = ListOnPanel(root, "stacked", {-88, 40}, 520);
    MakeGraphic<UIText>("next_label", stacked, {-20, 35}, {100, 30})->SetText("任務二");
    MakeGraphic("next_row", stacked, {0, -40}, {150, 76}, Color(0.8f, 0.6f, 0.7f, 1));
    // The same with the panel ending under the second row: no room anywhere.
    GameObject* full = ListOnPanel(root, "full", {88, 120}, 370);
    MakeGraphic<UIText>("next_label", full, {-20, -45}, {100, 30})->SetText("任務二");
    MakeGraphic("next_row", full, {0, -130}, {150, 76}, Color(0.8f, 0.6f, 0.7f, 1));
    Frames(1);
    const auto findings = ScreenAudit::Run();
    ASSERT_EQ(Found(findings), (std::set<std::string>{"rowcut row2"}));
    EXPECT_EQ(findings[0].path, "screen/stacked/list/row2");
    EXPECT_NE(findings[0].reason.find("foot lies"), std::string::npos) << findings[0].reason;
}

}  // namespace
