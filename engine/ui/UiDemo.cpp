/*
 * Builds a sample game menu entirely in code: a start screen with counters, a skin grid, a paged
 * carousel and buttons, plus a store overlay that starts hidden. Build creates the camera or scene
 * first, then the UiDemo component, then the canvas and its panels. The component has to exist
 * before the panels, because the carousel and store builders store references in it and hook
 * listeners to it. At run time those listeners open and close the store and snap the carousel to a
 * page. Small helpers create the nodes, fills and labels that the panel builders combine.
 */
#include "engine/ui/UiDemo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDemo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaRect.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Engine {

namespace {

// Icons of the icon font in the default font chain.
constexpr const char* ICON_STAR = "\uf005";
constexpr const char* ICON_LOCK = "\uf023";
constexpr const char* ICON_GIFT = "\uf06b";
constexpr const char* ICON_COG = "\uf013";
constexpr const char* ICON_CART = "\uf07a";
constexpr const char* ICON_PLAY = "\uf04b";
constexpr const char* ICON_CLOSE = "\uf00d";
constexpr const char* ICON_VIDEO = "\uf03d";
constexpr const char* ICON_TROPHY = "\uf091";

// Takes 0xRRGGBB: 0xFF9F1C gives red 255 / 255 = 1, green 159 / 255 = 0.62 and blue 28 / 255 =
// 0.11. Bits above the lowest 24 are ignored; alpha comes separately.
Color Hex(uint32_t rgb, float alpha = 1.0f) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
            static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// An interface object under `parent`, anchored at `anchor` (both anchors), with `size` and
// `position` from the anchor.
RectTransform& Node(Transform& parent, const char* name, const Vector2& anchor, const Vector2& position,
                    const Vector2& size) {
    GameObject& object = GameObject::Create(name);
    object.GetTransform().SetParent(&parent, false);
    RectTransform& rect = object.AddComponent<RectTransform>();
    // With both anchors on one point the span between them is zero, so sizeDelta is the whole
    // size. The pivot keeps its default centre, so `position` places the middle of the rectangle,
    // not a corner.
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& Stretched(Transform& parent, const char* name) {
    // The anchor, position and size passed here are placeholders that Stretch overwrites. An
    // offset set afterwards shifts the whole rectangle without resizing it, which the lip and
    // title shadow use.
    RectTransform& rect = Node(parent, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    rect.Stretch();
    return rect;
}

UiImage& Fill(RectTransform& rect, const Color& color, float radius = 0.0f) {
    UiImage& image = rect.GetGameObject().AddComponent<UiImage>();
    image.SetColor(color);
    // Callers that want round ends pass half the height, such as 52 for the 104 high coin counter.
    image.cornerRadius = radius;
    return image;
}

Text& Label(RectTransform& rect, const std::string& text, float size, const Color& color,
            HorizontalAlignment horizontal = HorizontalAlignment::Center,
            VerticalAlignment vertical = VerticalAlignment::Middle, const char* font = "") {
    Text& label = rect.GetGameObject().AddComponent<Text>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetAlignment(horizontal, vertical);
    label.SetFont(font);
    // Labels let presses through to the graphic behind them; otherwise a caption would take the
    // hit meant for its button's face.
    label.raycastTarget = false;
    return label;
}

// A rounded button with a darker lip under it, an icon and a caption.
Button& MakeButton(Transform& parent, const char* name, const Vector2& anchor, const Vector2& position,
                   const Vector2& size, const Color& face, const Color& lip, const std::string& caption,
                   float captionSize) {
    RectTransform& root = Node(parent, name, anchor, position, size);
    RectTransform& shadow = Stretched(root.GetTransform(), "Lip");
    // Moves the full-size lip down 12 units, so a 12 unit edge shows below the face that is
    // created after it.
    shadow.SetAnchoredPosition({0.0f, -12.0f});
    Fill(shadow, lip, size.y * 0.5f).raycastTarget = false;
    RectTransform& body = Stretched(root.GetTransform(), "Face");
    UiImage& image = Fill(body, face, size.y * 0.5f);
    // The highlight scales with the button. For a size of 600 by 170 it is 481 wide and 23.8 high,
    // centred 22.1 below the top edge. Taking 0.7 of the height off the width keeps it away from
    // the rounded ends.
    RectTransform& shine = Node(body.GetTransform(), "Shine", {0.5f, 1.0f}, {0.0f, -size.y * 0.13f},
                                {size.x - size.y * 0.7f, size.y * 0.14f});
    Fill(shine, Color(1.0f, 1.0f, 1.0f, 0.2f), size.y * 0.07f).raycastTarget = false;
    RectTransform& text = Stretched(body.GetTransform(), "Caption");
    Label(text, caption, captionSize, Color(1.0f), HorizontalAlignment::Center, VerticalAlignment::Middle,
          "data:text/Bold");
    // The button sits on the face, not on the named root, so code looking for the Button component
    // has to go to the "Face" child.
    Button& button = body.GetGameObject().AddComponent<Button>();
    button.targetGraphic = Ref<Graphic>(&image);
    return button;
}

void BuildTopBar(Transform& safe, const UiDemoDef& def) {
    // Coin counter: a dark pill with a gold coin and the balance.
    RectTransform& coins = Node(safe, "Coins", {0.0f, 1.0f}, {230.0f, -80.0f}, {380.0f, 104.0f});
    // Centred at 230, -80 with a size of 380 by 104, the pill starts 40 units from the left of the
    // safe area and 28 below its top.
    Fill(coins, Hex(0x14213D, 0.55f), 52.0f);
    RectTransform& coin = Node(coins.GetTransform(), "CoinIcon", {0.0f, 0.5f}, {52.0f, 0.0f}, {84.0f, 84.0f});
    Fill(coin, Hex(0xF4A300), 42.0f);
    RectTransform& inner = Node(coin.GetTransform(), "Inner", {0.5f, 0.5f}, {0.0f, 0.0f}, {62.0f, 62.0f});
    Fill(inner, Hex(0xFFD23F), 31.0f);
    RectTransform& starOnCoin = Stretched(inner.GetTransform(), "Star");
    Label(starOnCoin, ICON_STAR, 36.0f, Hex(0xF4A300));
    RectTransform& amount =
        Node(coins.GetTransform(), "Amount", {0.0f, 0.5f}, {225.0f, 2.0f}, {240.0f, 90.0f});
    std::string balance = std::to_string(def.coins);
    // Sets the last three digits apart: 12500 shows as "12 500", and 999 stays as it is.
    if (balance.size() > 3) {
        balance.insert(balance.size() - 3, " ");
    }
    Label(amount, balance, 56.0f, Color(1.0f), HorizontalAlignment::Left, VerticalAlignment::Middle,
          "data:text/Bold");

    // Settings and gift buttons on the right.
    const std::array<const char*, 2> icons{ICON_COG, ICON_GIFT};
    for (size_t i = 0; i < icons.size(); ++i) {
        // The centres lie 136 units apart and the buttons are 112 wide, leaving a gap of 24. The
        // first is centred 92 from the right edge, so 36 units stay free beside it.
        RectTransform& round = Node(safe, i == 0 ? "Settings" : "Gift", {1.0f, 1.0f},
                                    {-92.0f - static_cast<float>(i) * 136.0f, -80.0f}, {112.0f, 112.0f});
        UiImage& face = Fill(round, Hex(0x14213D, 0.55f), 56.0f);
        RectTransform& icon = Stretched(round.GetTransform(), "Icon");
        Label(icon, icons[i], 54.0f, i == 0 ? Color(1.0f) : Hex(0xFFD23F));
        round.GetGameObject().AddComponent<Button>().targetGraphic = Ref<Graphic>(&face);
    }
}

void BuildProgress(Transform& safe, const UiDemoDef& def) {
    RectTransform& block = Node(safe, "Progress", {0.5f, 1.0f}, {0.0f, -250.0f}, {760.0f, 150.0f});
    RectTransform& caption =
        Node(block.GetTransform(), "Level", {0.5f, 1.0f}, {0.0f, -30.0f}, {760.0f, 70.0f});
    Label(caption, "LEVEL " + std::to_string(def.level), 54.0f, Color(1.0f), HorizontalAlignment::Center,
          VerticalAlignment::Middle, "data:text/Bold");
    RectTransform& bar = Node(block.GetTransform(), "Bar", {0.5f, 0.0f}, {0.0f, 36.0f}, {760.0f, 52.0f});
    Fill(bar, Hex(0x14213D, 0.6f), 26.0f);
    // Eight units smaller than the bar on every side, so the dark bar forms an even border.
    RectTransform& fill = Node(bar.GetTransform(), "Fill", {0.5f, 0.5f}, {0.0f, 0.0f}, {744.0f, 36.0f});
    UiImage& amount = Fill(fill, Hex(0x7CDB4C), 18.0f);
    // The rectangle keeps its full width; the fill amount decides how much of it is drawn, so
    // progress is expected as a fraction from 0 to 1.
    amount.type = ImageType::Filled;
    amount.fillMethod = FillMethod::Horizontal;
    amount.SetFillAmount(def.progress);
    RectTransform& percent = Stretched(bar.GetTransform(), "Percent");
    // Rounds to the nearest percent: 0.656 shows as 66%, where a plain cast would give 65%.
    Label(percent, std::to_string(static_cast<int>(std::lround(def.progress * 100.0f))) + "%", 32.0f,
          Color(1.0f), HorizontalAlignment::Center, VerticalAlignment::Middle, "data:text/Bold");
}

void BuildTitle(Transform& safe) {
    RectTransform& title = Node(safe, "Title", {0.5f, 1.0f}, {0.0f, -440.0f}, {1000.0f, 150.0f});
    RectTransform& shadow = Stretched(title.GetTransform(), "Shadow");
    // The shadow is a second label 8 units lower, so the title string appears twice and both must
    // be changed together.
    shadow.SetAnchoredPosition({0.0f, -8.0f});
    Label(shadow, "VORNLY RUN", 116.0f, Hex(0x14213D, 0.45f), HorizontalAlignment::Center,
          VerticalAlignment::Middle, "data:text/Bold");
    RectTransform& face = Stretched(title.GetTransform(), "Face");
    Label(face, "VORNLY RUN", 116.0f, Color(1.0f), HorizontalAlignment::Center, VerticalAlignment::Middle,
          "data:text/Bold");
    RectTransform& ribbon = Node(safe, "Subtitle", {0.5f, 1.0f}, {0.0f, -575.0f}, {520.0f, 96.0f});
    Fill(ribbon, Hex(0xFF5D73), 48.0f);
    RectTransform& text = Stretched(ribbon.GetTransform(), "Text");
    Label(text, "关卡完成", 60.0f, Color(1.0f), HorizontalAlignment::Center, VerticalAlignment::Middle,
          "data:text/Bold");
}

void BuildSkins(Transform& safe) {
    RectTransform& panel = Node(safe, "Skins", {0.5f, 0.5f}, {0.0f, 10.0f}, {920.0f, 560.0f});
    Fill(panel, Color(1.0f, 1.0f, 1.0f, 0.94f), 48.0f);
    RectTransform& header =
        Node(panel.GetTransform(), "Header", {0.5f, 1.0f}, {0.0f, -62.0f}, {880.0f, 80.0f});
    Label(header, std::string(ICON_TROPHY) + "  SKINS", 52.0f, Hex(0x14213D), HorizontalAlignment::Center,
          VerticalAlignment::Middle, "data:text/Bold");
    RectTransform& grid = Node(panel.GetTransform(), "Grid", {0.5f, 0.0f}, {0.0f, 225.0f}, {880.0f, 420.0f});
    // Four columns take 4 * 196 + 3 * 26 = 862 of the 880 units, and two rows take 418 of 420.
    // Larger cells or spacing need a larger grid rectangle.
    GridLayoutGroup& layout = grid.GetGameObject().AddComponent<GridLayoutGroup>();
    layout.cellSize = {196.0f, 196.0f};
    layout.spacing = {26.0f, 26.0f};
    layout.constraint = GridConstraint::FixedColumnCount;
    layout.constraintCount = 4;
    layout.childAlignment = TextAnchor::MiddleCenter;
    const std::array<uint32_t, 8> skins{0x4D96FF, 0xFF6B6B, 0x6BCB77, 0xFFD93D,
                                        0xB983FF, 0xFF9F45, 0x4CC9F0, 0x9A9A9A};
    for (size_t i = 0; i < skins.size(); ++i) {
        // The state follows from the index: cell 0 is selected and cells 5 to 7 are locked, the
        // last with a video icon instead of a lock. Reordering the colours does not move these
        // states along.
        const bool locked = i >= 5;
        const bool selected = i == 0;
        const std::string name = "Cell" + std::to_string(i);
        RectTransform& cell =
            Node(grid.GetTransform(), name.c_str(), {0.5f, 0.5f}, {0.0f, 0.0f}, {196.0f, 196.0f});
        UiImage& frame = Fill(cell, selected ? Hex(0x7CDB4C) : Hex(0xE3E8F2), 36.0f);
        RectTransform& swatch =
            Node(cell.GetTransform(), "Preview", {0.5f, 0.5f}, {0.0f, 0.0f}, {164.0f, 164.0f});
        // The swatch is 164 wide in a 196 cell, so 16 units of the frame stay visible around it
        // and show the selection colour.
        Fill(swatch, locked ? Hex(skins[i], 0.35f) : Hex(skins[i]), 28.0f).raycastTarget = false;
        // A simple figure silhouette: head and body.
        RectTransform& head =
            Node(swatch.GetTransform(), "Head", {0.5f, 0.5f}, {0.0f, 38.0f}, {46.0f, 46.0f});
        Fill(head, Color(1.0f, 1.0f, 1.0f, locked ? 0.35f : 0.9f), 23.0f).raycastTarget = false;
        RectTransform& body =
            Node(swatch.GetTransform(), "Body", {0.5f, 0.5f}, {0.0f, -28.0f}, {70.0f, 74.0f});
        Fill(body, Color(1.0f, 1.0f, 1.0f, locked ? 0.35f : 0.9f), 30.0f).raycastTarget = false;
        if (locked) {
            RectTransform& badge =
                Node(cell.GetTransform(), "Lock", {0.5f, 0.5f}, {0.0f, 0.0f}, {84.0f, 84.0f});
            Fill(badge, Hex(0x14213D, 0.8f), 42.0f).raycastTarget = false;
            RectTransform& icon = Stretched(badge.GetTransform(), "Icon");
            Label(icon, i == 7 ? ICON_VIDEO : ICON_LOCK, 42.0f, Color(1.0f));
        }
        // Everything drawn on top of the cell has raycastTarget off, so presses reach the frame
        // that carries this button.
        cell.GetGameObject().AddComponent<Button>().targetGraphic = Ref<Graphic>(&frame);
    }
}

void BuildCarousel(Transform& safe, UiDemo& demo) {
    constexpr float WIDTH = 920.0f;
    constexpr float HEIGHT = 250.0f;
    RectTransform& view = Node(safe, "Carousel", {0.5f, 0.0f}, {0.0f, 560.0f}, {WIDTH, HEIGHT});
    // Almost clear, yet it gives the view a graphic of its own across the gaps between the cards.
    Fill(view, Color(1.0f, 1.0f, 1.0f, 0.01f), 40.0f);
    view.GetGameObject().AddComponent<Mask>().showMaskGraphic = true;
    RectTransform& content =
        Node(view.GetTransform(), "Content", {0.0f, 0.5f}, {0.0f, 0.0f}, {WIDTH * 3.0f, HEIGHT});
    // With the pivot and anchor both on the left edge, position 0 lines the first page up with the
    // view, and page n shows at -n * WIDTH. SnapCarousel depends on this.
    content.SetPivot({0.0f, 0.5f});
    HorizontalLayoutGroup& row = content.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    row.childControlWidth = true;
    row.childControlHeight = true;
    row.childForceExpandHeight = true;
    const std::array<uint32_t, 3> colours{0x5E60CE, 0xF15BB5, 0x00BBF9};
    const std::array<const char*, 3> captions{"DAILY GIFT", "NEW SKINS", "BOSS RUSH"};
    const std::array<const char*, 3> icons{ICON_GIFT, ICON_STAR, ICON_TROPHY};
    for (size_t i = 0; i < 3; ++i) {
        const std::string name = "Page" + std::to_string(i);
        RectTransform& page =
            Node(content.GetTransform(), name.c_str(), {0.0f, 0.5f}, {0.0f, 0.0f}, {WIDTH, HEIGHT});
        LayoutElement& element = page.GetGameObject().AddComponent<LayoutElement>();
        // Each page asks for the full view width, so three pages fill the 2760 unit content
        // exactly. The page step has to stay equal to demo.pageWidth or snapping would stop
        // between pages.
        element.preferredWidth = WIDTH;
        // The card is 40 units narrower than its page, which leaves 20 on each side and 40 between
        // neighbouring cards.
        RectTransform& card =
            Node(page.GetTransform(), "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {WIDTH - 40.0f, HEIGHT - 30.0f});
        Fill(card, Hex(colours[i]), 40.0f);
        RectTransform& icon =
            Node(card.GetTransform(), "Icon", {0.0f, 0.5f}, {130.0f, 0.0f}, {160.0f, 160.0f});
        Fill(icon, Color(1.0f, 1.0f, 1.0f, 0.25f), 80.0f).raycastTarget = false;
        RectTransform& glyph = Stretched(icon.GetTransform(), "Glyph");
        Label(glyph, icons[i], 84.0f, Color(1.0f));
        // The caption spans 250 to 830 on the 880 wide card, starting 40 units after the icon,
        // which ends at 210.
        RectTransform& text =
            Node(card.GetTransform(), "Caption", {0.0f, 0.5f}, {540.0f, 0.0f}, {580.0f, 120.0f});
        Label(text, captions[i], 70.0f, Color(1.0f), HorizontalAlignment::Left, VerticalAlignment::Middle,
              "data:text/Bold");
    }
    ScrollRect& scroll = view.GetGameObject().AddComponent<ScrollRect>();
    scroll.content = Ref<RectTransform>(&content);
    // ScrollRect raises onEndDrag when the drag is over, so the snap has the last word on the
    // content's position. The lambda drops the event because SnapCarousel works from the content
    // alone.
    scroll.onEndDrag.Add(Listener<const PointerEventData&>::Tagged(
        Ref<Object>(&demo), &demo, [&demo](const PointerEventData&) { demo.SnapCarousel(); }));
    demo.carousel = Ref<ScrollRect>(&scroll);
    demo.pageWidth = WIDTH;
    // Has to match the number of pages built above; the content width, the three arrays, the loop
    // and the dots use the same count.
    demo.pageCount = 3;

    // Page dots under the carousel.
    RectTransform& dots = Node(safe, "Dots", {0.5f, 0.0f}, {0.0f, 405.0f}, {200.0f, 30.0f});
    HorizontalLayoutGroup& dotRow = dots.GetGameObject().AddComponent<HorizontalLayoutGroup>();
    // Three 24 unit dots with two gaps of 22 take 116 of the 200 units, and the row is centred.
    dotRow.spacing = 22.0f;
    dotRow.childAlignment = TextAnchor::MiddleCenter;
    for (int i = 0; i < 3; ++i) {
        RectTransform& dot = Node(dots.GetTransform(), "Dot", {0.5f, 0.5f}, {0.0f, 0.0f}, {24.0f, 24.0f});
        Fill(dot, i == 0 ? Color(1.0f) : Color(1.0f, 1.0f, 1.0f, 0.45f), 12.0f);
    }
}

void BuildStorePanel(Transform& canvas, UiDemo& demo) {
    RectTransform& panel = Stretched(canvas, "StorePanel");
    // The panel hangs from the canvas itself, so its shade also covers the strips outside the safe
    // area, while the window goes inside the Safe child.
    Fill(panel, Hex(0x0B132B, 0.7f));
    RectTransform& safe = Stretched(panel.GetTransform(), "Safe");
    safe.GetGameObject().AddComponent<SafeAreaRect>();
    RectTransform& window =
        Node(safe.GetTransform(), "Window", {0.5f, 0.5f}, {0.0f, 0.0f}, {900.0f, 1100.0f});
    Fill(window, Color(1.0f), 56.0f);
    RectTransform& header =
        Node(window.GetTransform(), "Header", {0.5f, 1.0f}, {0.0f, -90.0f}, {900.0f, 180.0f});
    // At 180 high and centred 90 below the top, the header sits flush with the window's top edge.
    // Both use radius 56 so that their corners coincide.
    Fill(header, Hex(0xFF9F1C), 56.0f);
    RectTransform& title = Stretched(header.GetTransform(), "Title");
    Label(title, std::string(ICON_CART) + "  STORE", 72.0f, Color(1.0f), HorizontalAlignment::Center,
          VerticalAlignment::Middle, "data:text/Bold");
    RectTransform& body =
        Node(window.GetTransform(), "Body", {0.5f, 1.0f}, {0.0f, -280.0f}, {780.0f, 160.0f});
    Label(body, "Unlock new runners with the coins you collect on every level.", 46.0f, Hex(0x14213D),
          HorizontalAlignment::Center, VerticalAlignment::Middle);
    // Offers with the baked interface pictures (when the art library has them).
    RectTransform& offers =
        Node(window.GetTransform(), "Offers", {0.5f, 0.5f}, {0.0f, -60.0f}, {780.0f, 480.0f});
    GridLayoutGroup& grid = offers.GetGameObject().AddComponent<GridLayoutGroup>();
    // Three columns take 3 * 236 + 2 * 36 = 780, exactly the width of the offers rectangle, and
    // two rows take 476 of its 480 height.
    grid.cellSize = {236.0f, 220.0f};
    grid.spacing = {36.0f, 36.0f};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 3;
    grid.childAlignment = TextAnchor::MiddleCenter;
    const std::array<const char*, 6> pictures{"coin", "gift", "chest", "suitcase", "key_on", "star_filled"};
    const std::array<const char*, 6> prices{"+500", "FREE", "1 000", "2 500", "x3", "x10"};
    for (size_t i = 0; i < pictures.size(); ++i) {
        RectTransform& cell =
            Node(offers.GetTransform(), "Offer", {0.5f, 0.5f}, {0.0f, 0.0f}, {236.0f, 220.0f});
        UiImage& frame = Fill(cell, Hex(0xEEF2F8), 32.0f);
        RectTransform& icon =
            Node(cell.GetTransform(), "Icon", {0.5f, 1.0f}, {0.0f, -80.0f}, {120.0f, 120.0f});
        UiImage& picture = Fill(icon, Color(1.0f));
        picture.raycastTarget = false;
        picture.preserveAspect = true;
        // Without an art library the icon keeps only its white fill, so the demo can still be
        // built.
        if (ArtLibrary::HasCurrent()) {
            const std::string id = std::string("sprite:ui/") + pictures[i];
            picture.SetSprite({ArtLibrary::Current().GetTexture(id), id});
        }
        RectTransform& price =
            Node(cell.GetTransform(), "Price", {0.5f, 0.0f}, {0.0f, 40.0f}, {220.0f, 60.0f});
        Label(price, prices[i], 44.0f, Hex(0x14213D), HorizontalAlignment::Center, VerticalAlignment::Middle,
              "data:text/Bold");
        cell.GetGameObject().AddComponent<Button>().targetGraphic = Ref<Graphic>(&frame);
    }
    Button& close = MakeButton(window.GetTransform(), "Close", {0.5f, 0.0f}, {0.0f, 140.0f}, {520.0f, 140.0f},
                               Hex(0xFF5D73), Hex(0xC03A51), std::string(ICON_CLOSE) + "  CLOSE", 60.0f);
    close.onClick.Add(Listener<>::Of<&UiDemo::CloseStore>(&demo));
    demo.storePanel = Ref<GameObject>(&panel.GetGameObject());
    // Done last, once the whole panel is built and its reference stored; OpenStore needs that
    // reference to show it again.
    panel.GetGameObject().SetActive(false);
}

} // namespace

UiDemo& UiDemo::Build(World& world, const UiDemoDef& def) {
    // With figures the render demo supplies the scene and no camera is created here. Otherwise a
    // camera that clears to a plain colour is enough as a backdrop.
    if (def.figures > 0) {
        RenderDemoDef scene;
        scene.memberCount = def.figures;
        RenderDemo::Build(world, scene);
    } else {
        GameObject& eye = GameObject::Create("Camera");
        Camera& camera = eye.AddComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = Hex(0x3A86FF);
    }
    GameObject& root = GameObject::Create("UiDemo");
    UiDemo& demo = root.AddComponent<UiDemo>();
    root.AddComponent<EventSystem>();

    GameObject& canvasObject = GameObject::Create("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();
    Transform& canvas = canvasObject.GetTransform();
    if (def.figures > 0) {
        // A soft shade over the sky, so white text reads on it.
        RectTransform& topShade = Node(canvas, "TopShade", {0.5f, 1.0f}, {0.0f, -300.0f}, {4000.0f, 600.0f});
        // 600 high and centred 300 below the top, the shade starts at the canvas's top edge. Its
        // parent is the canvas, not the safe area, so it also reaches behind a notch.
        Fill(topShade, Hex(0x0B132B, 0.25f)).raycastTarget = false;
    }
    RectTransform& start = Stretched(canvas, "StartPanel");
    RectTransform& safe = Stretched(start.GetTransform(), "Safe");
    safe.GetGameObject().AddComponent<SafeAreaRect>();
    Transform& area = safe.GetTransform();
    BuildTopBar(area, def);
    BuildProgress(area, def);
    BuildTitle(area);
    BuildSkins(area);
    BuildCarousel(area, demo);
    // Play spans -420 to 180 around the centre line and Store 210 to 430, so 30 units separate
    // them. Widening one means moving the other.
    MakeButton(area, "Play", {0.5f, 0.0f}, {-120.0f, 240.0f}, {600.0f, 170.0f}, Hex(0x5BC236), Hex(0x3C8A22),
               std::string(ICON_PLAY) + "  PLAY", 80.0f);
    Button& store = MakeButton(area, "Store", {0.5f, 0.0f}, {320.0f, 240.0f}, {220.0f, 170.0f}, Hex(0xFF9F1C),
                               Hex(0xC97A0C), ICON_CART, 76.0f);
    store.onClick.Add(Listener<>::Of<&UiDemo::OpenStore>(&demo));
    // Created after the start panel, so the store comes later among the canvas's children and is
    // meant to cover it.
    BuildStorePanel(canvas, demo);
    return demo;
}

void UiDemo::OpenStore() {
    if (GameObject* panel = storePanel.Get()) {
        panel->SetActive(true);
        Log::Info("ui-demo: store opened");
    }
}

void UiDemo::CloseStore() {
    if (GameObject* panel = storePanel.Get()) {
        panel->SetActive(false);
    }
}

void UiDemo::SnapCarousel() {
    ScrollRect* scroll = carousel.Get();
    // The width check also protects the division below, as pageWidth may still be zero if no
    // carousel was built.
    if (scroll == nullptr || pageWidth <= 0.0f) {
        return;
    }
    const Vector2 position = scroll->GetContentPosition();
    // The content moves left as pages advance, hence the minus sign. With width 920, x = -1300
    // gives 1.41 and page 1, so x becomes -920; x = -1400 gives 1.52 and page 2, at -1840.
    // Dragging past either end clamps to the first or last page. pageCount must be at least 1,
    // because std::clamp needs a lower bound that does not exceed the upper one.
    const float page =
        std::clamp(std::round(-position.x / pageWidth), 0.0f, static_cast<float>(pageCount - 1));
    scroll->SetContentPosition({-page * pageWidth, position.y});
}

void UiDemo::Reflect(TypeBuilder<UiDemo>& type) {
    // Registered by name for data to call; SnapCarousel is not, since the carousel's listener
    // calls it directly.
    type.Method("OpenStore", &UiDemo::OpenStore);
    type.Method("CloseStore", &UiDemo::CloseStore);
}

} // namespace Engine
