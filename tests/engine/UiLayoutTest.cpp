/*
 * Checks where UI rectangles end up, how a canvas scales to the screen, which graphics a point
 * hits and in what order, how tweens finish, and how little work an unchanged layout costs. The
 * first tests build rectangles directly and compare them with sums done by hand. The later ones
 * add images through the fixture, advance time with Frames and read the outcome through HitsAt.
 * Several tests change one tree step by step, so the order of their steps matters. Work is
 * measured as growth of two counters, rectsComputed and listsMade, from a recorded starting value.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiTweens.h"

using namespace engine;

namespace {

// Allows a thousandth of a unit on each axis, because anchor fractions and canvas scales pass
// through float arithmetic and need not land on the exact value.
void ExpectNear(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// A parent of 400 x 300 centred on its pivot, at the origin.
RectTransform* MakeParent() {
    // Without a parent, its own space coincides with world space: x runs from -200 to 200 and y
    // from -150 to 150. Tests can therefore compare world positions with plain sums.
    RectTransform* parent = ui::CreateUIObject("Parent");
    parent->SetSizeDelta({400, 300});
    return parent;
}

}  // namespace

TEST_F(EngineTest, RectFromAnchorsPivotAndSize) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect rect;            // in the child's own space
        Vector2 localCenter;  // the rect's centre in the parent's space
    };
    // The size is the span between the anchors plus sizeDelta, and the rect starts at minus pivot
    // times size. In the last row the anchors span 0 x 300, so the size is 0 + 100 by 300 - 100
    // and x starts at -0.25 * 100 = -25. The pivot lies 40 right of the parent's left edge, at
    // -160, and the centre 25 further right, at -135.
    const Case cases[] = {
        {"centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, 50},
         {10, 20},
         {-50, -25, 100, 50},
         {10, 20}},
        {"stretch with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-20, -40},
         {0, 0},
         {-190, -130, 380, 260},
         {0, 0}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {80, 40}, {-10, -10}, {-80, -40, 80, 40}, {150, 120}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {50, 50}, {5, 5}, {0, 0, 50, 50}, {-170, -120}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 60}, {0, 0}, {-200, -60, 400, 60}, {0, 120}},
        {"left column, off-centre pivot",
         {0, 0},
         {0, 1},
         {0.25f, 0.5f},
         {100, -100},
         {40, 0},
         {-25, -100, 100, 200},
         {-135, 0}},
    };
    RectTransform* parent = MakeParent();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Children of earlier rows stay under the parent. A rectangle here depends on its parent
        // and not on its siblings, so the rows do not influence each other.
        RectTransform* child = ui::CreateUIObject(c.name, parent);
        child->SetAnchorsAndPivot(c.anchorMin, c.anchorMax, c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchored);
        Rect r = child->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-3f);
        auto corners = child->GetWorldCorners();
        // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre. World corners
        // can stand for the parent's space because the parent sits at the origin, unscaled.
        ExpectNear({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}, c.localCenter);
        ExpectNear(child->anchoredPosition(), c.anchored);
    }
}

TEST_F(EngineTest, ChildrenKeepTheirAnchoredPlaceWhenTheParentResizes) {
    RectTransform* parent = MakeParent();
    RectTransform* corner = ui::CreateUIObject("Corner", parent);
    // Both anchors lie on the parent's top-right corner, so sizeDelta is the size itself and the
    // pivot keeps its offset from that corner.
    corner->SetAnchorsAndPivot({1, 1}, {1, 1}, {1, 1});
    corner->SetSizeDelta({80, 40});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* panel = ui::CreateUIObject("Panel", parent);
    ui::Stretch(panel);
    // Two levels below the parent: the resize has to reach it through the stretched panel, which
    // is not touched itself.
    RectTransform* inner = ui::CreateUIObject("Inner", panel);
    inner->SetAnchorsAndPivot({0, 0}, {0, 0}, {0, 0});
    inner->SetAnchoredPosition({5, 5});

    // The edges move to 300 and 250 from the centre, and no child is set again. The corner follows
    // to (300 - 10, 250 - 10), the inner one to (-300 + 5, -250 + 5).
    parent->SetSizeDelta({600, 500});

    ExpectNear(corner->anchoredPosition(), {-10, -10});
    Vector3 cornerAt = corner->position();
    ExpectNear({cornerAt.x, cornerAt.y}, {290, 240});
    EXPECT_EQ(panel->rect().size(), (Vector2{600, 500}));
    Vector3 innerAt = inner->position();
    ExpectNear({innerAt.x, innerAt.y}, {-295, -245});
}

TEST_F(EngineTest, SetSizeWithCurrentAnchorsKeepsTheAnchors) {
    RectTransform* parent = MakeParent();
    RectTransform* child = ui::CreateUIObject("Child", parent);
    // With anchors spanning the whole parent, sizeDelta has to become the wanted size minus the
    // parent's: 100 - 400 = -300 and 20 - 300 = -280.
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 20);
    EXPECT_EQ(child->rect().size(), (Vector2{100, 20}));
    EXPECT_EQ(child->sizeDelta(), (Vector2{-300, -280}));
    EXPECT_EQ(child->anchorMax(), (Vector2{1, 1}));
}

TEST_F(EngineTest, ReparentingKeepsTheScreenPlaceThenAnchorsToTheNewParent) {
    RectTransform* parent = MakeParent();
    RectTransform* icon = ui::CreateUIObject("Icon", parent);
    // The anchor is the parent's top-left corner (-200, 150), so the icon's pivot lands at (-140,
    // 90). The check after reparenting uses these two numbers.
    icon->SetAnchorsAndPivot({0, 1}, {0, 1}, {0.5f, 0.5f});
    icon->SetAnchoredPosition({60, -60});
    RectTransform* coin = ui::CreateUIObject("Coin", parent);
    coin->SetAnchoredPosition({30, 40});

    // Passing true keeps the world position, so the anchored position has to change instead: the
    // same place is (170, -50) when counted from the icon's centre.
    coin->SetParent(icon, true);
    Vector3 at = coin->position();
    ExpectNear({at.x, at.y}, {30, 40});
    ExpectNear(coin->anchoredPosition(), {30 - (-140), 40 - 90});

    // Zero now means the icon's centre. Were the old parent still the reference, the coin would
    // land on the origin.
    coin->SetAnchoredPosition({0, 0});
    Vector3 onIcon = coin->position(), iconAt = icon->position();
    ExpectNear({onIcon.x, onIcon.y}, {iconAt.x, iconAt.y});
}

TEST_F(EngineTest, ScreenCanvasScalesTheReferenceResolution) {
    struct Case {
        int width, height;
        ScreenMatchMode mode;
        float match;
        float scale;
        Vector2 canvasSize;
    };
    // The reference is 1080 x 1920, the row with scale 1. Expand takes the smaller of the two
    // ratios, so the canvas is at least the reference on both axes: 720 x 1600 gives 0.667 and
    // 0.833, hence 0.667 and a canvas 1600 / 0.667 = 2400 high. Matching uses the width ratio at 0
    // and the height ratio at 1: 1280 / 1080 leaves 800 / 1.185 = 675 units of height.
    const Case cases[] = {
        {1080, 1920, ScreenMatchMode::Expand, 0, 1, {1080, 1920}},
        {540, 960, ScreenMatchMode::Expand, 0, 0.5f, {1080, 1920}},
        {720, 1600, ScreenMatchMode::Expand, 0, 720.f / 1080, {1080, 2400}},
        {1280, 800, ScreenMatchMode::Expand, 0, 800.f / 1920, {3072, 1920}},
        {1280, 800, ScreenMatchMode::MatchWidthOrHeight, 0, 1280.f / 1080, {1080, 675}},
        {1280, 800, ScreenMatchMode::MatchWidthOrHeight, 1, 800.f / 1920, {3072, 1920}},
    };
    // One canvas goes through all the rows, so each also checks that a new screen replaces the
    // previous scale instead of building on it.
    Canvas* canvas = ui::CreateCanvas("Canvas");
    RectTransform* topRight = ui::CreateUIObject("TopRight", canvas->transform());
    topRight->SetAnchorsAndPivot({1, 1}, {1, 1}, {1, 1});
    topRight->SetSizeDelta({100, 100});
    topRight->SetAnchoredPosition({-20, -20});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " match " << c.match);
        canvas->screenMatchMode = c.mode;
        canvas->matchWidthOrHeight = c.match;
        canvas->ApplyScreen(c.width, c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4f);
        ExpectNear(canvas->rectTransform()->rect().size(), c.canvasSize);
        // The corner element stays 20 canvas units inside the screen's top-right corner.
        Vector3 corner = topRight->GetWorldCorners()[2];
        // World positions on a screen canvas are pixels, so the margin shrinks with the scale: at
        // 540 x 960 and scale 0.5 the corner is at (530, 950).
        ExpectNear({corner.x, corner.y}, {c.width - 20 * c.scale, c.height - 20 * c.scale});
    }
}

TEST_F(UiTest, RaycastFindsTheTopMostGraphicFirst) {
    // Back covers x from 340 to 740 and Front from 540 to 740. At x 640 both are hit, at x 400
    // Back alone.
    Image* back = AddImage("Back", {540, 960}, {400, 400});
    Image* front = AddImage("Front", {640, 960}, {200, 200});
    Image* ghost = AddImage("Ghost", {640, 960}, {50, 50});
    // Ghost is drawn over both others, so it would lead the hits if the flag were ignored.
    ghost->raycastTarget = false;

    EXPECT_EQ(HitsAt({640, 960}), (std::vector<GameObject*>{front->gameObject, back->gameObject}));
    EXPECT_EQ(HitsAt({400, 960}), (std::vector<GameObject*>{back->gameObject}));
    EXPECT_TRUE(HitsAt({100, 100}).empty());
    EXPECT_FALSE(EventSystem::IsPointerOverUI({100, 100}));

    // Drawn last, so hit first.
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(HitsAt({640, 960}).front(), back->gameObject);
}

TEST_F(UiTest, HigherSortingOrderCanvasIsHitFirst) {
    // The popup's image is added before the other one, so order of creation would put it
    // underneath; the sorting order has to win.
    Canvas* popup = ui::CreateCanvas("Popup", 10);
    Image* onPopup = AddImage("OnPopup", {540, 960}, {100, 100}, popup->transform());
    Image* onHud = AddImage("OnHud", {540, 960}, {100, 100});
    EXPECT_EQ(HitsAt({540, 960}), (std::vector<GameObject*>{onPopup->gameObject, onHud->gameObject}));
}

TEST_F(UiTest, RaycastSkipsBlockedInactiveDisabledAndClippedGraphics) {
    Image* back = AddImage("Back", {540, 960}, {600, 600});
    Image* group = AddImage("Group", {540, 960}, {300, 300});
    Image* inGroup = AddImage("InGroup", {540, 960}, {100, 100}, group->transform());
    auto* canvasGroup = group->gameObject->AddComponent<CanvasGroup>();

    EXPECT_EQ(HitsAt({540, 960}).front(), inGroup->gameObject);
    // The group takes its own image and the child's out of the hits together, which leaves Back.
    // Each switch below is set back before the next, so that every check sees one cause at a time.
    canvasGroup->blocksRaycasts = false;
    EXPECT_EQ(HitsAt({540, 960}), (std::vector<GameObject*>{back->gameObject}));
    canvasGroup->blocksRaycasts = true;

    group->gameObject->SetActive(false);
    EXPECT_EQ(HitsAt({540, 960}), (std::vector<GameObject*>{back->gameObject}));
    group->gameObject->SetActive(true);

    // Disabling the component removes this one graphic, so the hit falls to its parent.
    // Deactivating an object, as above, takes its whole subtree away.
    inGroup->SetEnabled(false);
    EXPECT_EQ(HitsAt({540, 960}).front(), group->gameObject);
    inGroup->SetEnabled(true);

    // A mask clips what sticks out of it.
    Image* wide = AddImage("Wide", {540, 960}, {280, 100}, inGroup->transform());
    inGroup->gameObject->AddComponent<RectMask2D>();
    // Wide spans x 400 to 680, but the mask on InGroup lets through only 490 to 590. At 650 the
    // hit therefore falls to Group, which reaches 690, while 560 still finds Wide.
    EXPECT_EQ(HitsAt({650, 960}).front(), group->gameObject);
    EXPECT_EQ(HitsAt({560, 960}).front(), wide->gameObject);
}

TEST_F(UiTest, WorldCanvasesAreHitThroughTheWorldCameraNearestFirst) {
    // A camera looking down +z: 10 pixels a world unit around the screen centre.
    unsigned mask = ~0u;
    // The first function maps a world point to screen x, screen y and depth; the second supplies
    // the layer mask. The mask is captured by reference, so assigning the local variable later
    // changes what the next ray cast sees.
    Canvas::SetWorldCamera({[](Vector3 p) {
                                return Vector3{540 + p.x * 10, 960 + p.y * 10, 20 + p.z};
                            },
                            [&mask] { return mask; }});
    auto makeBoard = [&](const char* name, float z) {
        Canvas* board = ui::CreateCanvas(name, 0, RenderMode::WorldSpace);
        board->transform()->SetPosition({0, 0, z});
        // Ten units at 10 pixels each: a board covers 490 to 590 across and 910 to 1010 up.
        board->rectTransform()->SetSizeDelta({10, 10});
        board->gameObject->layer = 5;
        auto* image = board->gameObject->AddComponent<Image>();
        return image;
    };
    // The depths are 20 + 5 = 25 and 20 - 5 = 15. The farther board is made first, so the order of
    // hits cannot be mistaken for the depth order by luck of a shared sequence in one list alone.
    Image* far = makeBoard("Far", 5);
    Image* near = makeBoard("Near", -5);
    Image* hud = AddImage("Hud", {540, 960}, {10, 10});

    // This point is on both boards but outside the 10 pixel wide Hud. At the exact centre all
    // three overlap, and the screen canvas comes before the world ones.
    EXPECT_EQ(HitsAt({560, 970}), (std::vector<GameObject*>{near->gameObject, far->gameObject}));
    EXPECT_EQ(HitsAt({540, 960}).front(), hud->gameObject);
    EXPECT_TRUE(HitsAt({700, 960}).empty());

    // Clears bit 5, the layer both boards were given, so neither can be hit any more.
    mask = ~(1u << 5);
    EXPECT_TRUE(HitsAt({560, 970}).empty());
}

TEST_F(UiTest, TweensReachTheirEndsAndStopWithTheirObject) {
    Image* bar = AddImage("Bar", {540, 960}, {300, 40});
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0);
    auto* group = bar->gameObject->AddComponent<CanvasGroup>();
    auto* rect = bar->rectTransform();
    DOAnchorPos(rect, {0, 240}, 0.25f);
    DOSizeDelta(rect, {500, 60}, 0.25f);
    // Linear easing makes the halfway value predictable: 15 frames of a sixtieth of a second are
    // 0.25 s, half of the duration.
    DOFillAmount(bar, 1, 0.5f)->SetEase(Ease::Linear);
    DOFade(group, 0, 0.25f);
    DOColor(bar, Color::Hex(0xFF3939), 0.25f);

    Frames(15);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 1e-4f);
    // Makes 31 frames in all, one more than the 30 that half a second takes, so rounding in the
    // summed time cannot leave the longest tween just short of its end.
    Frames(16);
    ExpectNear(rect->anchoredPosition(), {0, 240});
    ExpectNear(rect->sizeDelta(), {500, 60});
    EXPECT_FLOAT_EQ(bar->fillAmount(), 1);
    EXPECT_FLOAT_EQ(group->alpha, 0);
    EXPECT_EQ(bar->color, Color::Hex(0xFF3939));

    // Still running when its object is destroyed. The 70 frames outlast its full second, so every
    // step it could have taken falls within the run.
    DOAnchorPosX(rect, -300, 1);
    GameObject::Destroy(bar->gameObject);
    Frames(70);  // the tween dies with its object and never touches it
    // A missing target must be tolerated as well. There is nothing to compare: getting through the
    // frames is the check.
    DOAnchorPos(nullptr, {1, 1}, 0.1f);
    Frames(10);
}

TEST_F(UiTest, WorldCanvasesAreSeenThroughTheMainCameraByDefault) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    eye->transform()->SetPosition({0, 0, -10});
    auto* camera = eye->AddComponent<Camera>();
    Canvas* board = ui::CreateCanvas("Board", 0, RenderMode::WorldSpace);
    board->gameObject->layer = LayerMask::NameToLayer("UI");
    board->rectTransform()->SetSizeDelta({200, 100});
    // Shrinks the 200 x 100 canvas units to a board of 2 x 1 world units.
    board->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    Image* sign = board->gameObject->AddComponent<Image>();

    // The board sits straight ahead: the middle of the screen.
    EXPECT_EQ(HitsAt({540, 960}), (std::vector<GameObject*>{sign->gameObject}));
    // The camera stands at z -10 and the board at 0, so the distance is in world units, not
    // pixels.
    EXPECT_NEAR(EventSystem::RaycastAll({540, 960}).front().distance, 10, 1e-3f);
    // The camera's own culling mask decides what can be hit, so dropping the board's layer empties
    // the result.
    camera->cullingMask = ~LayerMask::GetMask({"UI"});
    EXPECT_TRUE(HitsAt({540, 960}).empty());
}

namespace {
// Ten levels under the canvas, each stretched over its parent with a margin and holding two
// fixed-size badges: 10 rectangles whose size follows the screen, 20 that keep theirs.
struct DeepTree {
    std::vector<RectTransform*> levels, badges;
    explicit DeepTree(Transform* canvas) {
        Transform* parent = canvas;
        for (int level = 0; level < 10; ++level) {
            RectTransform* rect = ui::CreateUIObject("Level", parent);
            rect->SetAnchors({0, 0}, {1, 1});
            // Ten units of margin on each side, so every level is 20 narrower and lower than the
            // one around it.
            rect->SetSizeDelta({-20, -20});
            for (int b = 0; b < 2; ++b) {
                RectTransform* badge = ui::CreateUIObject("Badge", rect);
                badge->SetAnchorsAndPivot({1, 1}, {1, 1}, {1, 1});
                badge->SetSizeDelta({30, 30});
                // The badges sit 5 and 45 units in from the right edge. At 30 wide, they leave a
                // gap of 10 between them.
                badge->SetAnchoredPosition({-5.f - 40.f * static_cast<float>(b), -5});
                badge->gameObject->AddComponent<Image>();
                badges.push_back(badge);
            }
            levels.push_back(rect);
            parent = rect;
        }
    }
    // Asks for every rectangle and its corners and drops the answers: reading is what would make
    // an outdated layout be worked out, and so show up in the counter.
    void ReadAll() const {
        for (auto* list : {&levels, &badges})
            for (RectTransform* r : *list) {
                r->rect();
                r->GetWorldCorners();
            }
    }
};
}  // namespace

TEST_F(UiTest, ADeepTreeIsLaidOutOnceForAChangeAndNotAtAllWithout) {
    DeepTree tree(canvas->transform());
    // Lets the first layout and the first draw list be made before the counters are recorded, so
    // that later growth comes from the changes alone.
    Frames(2);
    tree.ReadAll();
    HitsAt({540, 960});
    const unsigned long long rects = RectTransform::rectsComputed();
    const unsigned long long lists = canvas->listsMade();

    // Frames, ray casts and reads of an unchanged layout work nothing out again.
    for (int frame = 0; frame < 5; ++frame) {
        Frames(1);
        HitsAt({540, 960});
        tree.ReadAll();
    }
    EXPECT_EQ(RectTransform::rectsComputed(), rects);
    EXPECT_EQ(canvas->listsMade(), lists);

    // A screen of another shape: the canvas grows to 3072 x 1920 units, the ten stretching
    // levels are laid out once each, the badges keep their size and only follow their corner.
    Screen::SetSize(1280, 800);
    Frames(3);
    tree.ReadAll();
    HitsAt({100, 100});
    // The canvas and ten stretched levels make 11. The 20 badges change position but not size, and
    // must not be counted.
    EXPECT_EQ(RectTransform::rectsComputed(), rects + 11) << "the canvas and its ten levels";
    EXPECT_EQ(canvas->listsMade(), lists) << "nothing came or went: the draw list stands";
    // The deepest level: the canvas less ten margins of 20 on each axis.
    EXPECT_EQ(tree.levels.back()->rect().size(), (Vector2{2872, 1720}));
    // Ten levels of 10 units in from the screen's top-right corner, then the badge's place.
    Vector3 corner = tree.badges.back()->GetWorldCorners()[2];
    const float scale = 800.f / 1920.f;
    // The last badge is the second one of the deepest level, hence the extra 40. In pixels that is
    // 1280 - 145 * 0.4167 = 1219.58 and 800 - 105 * 0.4167 = 756.25.
    ExpectNear({corner.x, corner.y}, {1280 - (100 + 5 + 40) * scale, 800 - (100 + 5) * scale});

    // One badge changes: one rectangle is worked out again.
    tree.badges.front()->SetSizeDelta({50, 50});
    Frames(2);
    tree.ReadAll();
    // Still counted from the first record: 11 for the screen change and 1 for this badge. Its
    // neighbours and parent are left alone.
    EXPECT_EQ(RectTransform::rectsComputed(), rects + 12);
}

TEST_F(UiTest, TheDrawListIsMadeAgainOnlyWhenTheTreeChanges) {
    Image* a = AddImage("A", {540, 960}, {100, 100});
    Image* b = AddImage("B", {540, 960}, {50, 50});
    Frames(1);
    EXPECT_EQ(HitsAt({540, 960}).front(), b->gameObject);
    const unsigned long long lists = canvas->listsMade();
    Frames(5);
    EXPECT_EQ(HitsAt({540, 960}).front(), b->gameObject);
    EXPECT_EQ(canvas->listsMade(), lists);

    struct Change {
        const char* name;
        std::function<void()> apply;
        GameObject* topAfter;
    };
    // The rows run in order on the same two images, B starting on top. Each "on" row restores what
    // the row before took away, and destroying A comes last because the earlier rows still use it.
    const Change changes[] = {
        {"switched off", [&] { b->gameObject->SetActive(false); }, a->gameObject},
        {"switched on", [&] { b->gameObject->SetActive(true); }, b->gameObject},
        {"graphic disabled", [&] { b->SetEnabled(false); }, a->gameObject},
        {"graphic enabled", [&] { b->SetEnabled(true); }, b->gameObject},
        {"reordered", [&] { a->transform()->SetAsLastSibling(); }, a->gameObject},
        {"destroyed", [&] { GameObject::Destroy(a->gameObject); }, b->gameObject},
    };
    unsigned long long made = lists;
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        c.apply();
        // The hit test has to notice the change itself, before any frame has run.
        EXPECT_EQ(HitsAt({540, 960}).front(), c.topAfter) << "seen at once, in the same frame";
        Frames(2);
        // One new list per change: neither the hit test followed by two frames nor the frames
        // themselves may make a second one.
        EXPECT_EQ(canvas->listsMade(), made + 1);
        // Takes the real count rather than adding one, so a miscount in one row does not fail all
        // the rows after it.
        made = canvas->listsMade();
    }
}
