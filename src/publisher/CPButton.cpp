/*
 * Picks one promoted game by weight, plays its clip and opens its store link on a tap. Awake takes
 * the list and the player, drops the entries it cannot use, sorts the rest and sets valid; with
 * nothing left it destroys the object instead. Enabling the button or returning to the app draws
 * again into _mediaIndex, which playback and the tap both read, so the link belongs to the clip
 * last chosen.
 */
#include "publisher/CPButton.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "publisher/AdDrawing.h"
#include "publisher/PromoPlayer.h"

namespace Quillory {

void CPButton::Awake() {
    if (!_videoList) _videoList = CPVideoList::LoadResource();
    if (!_vp) _vp = GetComponent<PromoPlayer>();
    DropUnplayable();
    SortHeaviestFirst();
    if (_videoList->count() == 0) {
        engine::LogError("No CP video and url found!");
        engine::GameObject::Destroy(gameObject);
        return;
    }
    valid = true;
    if (auto* button = gameObject->GetComponentInChildren<engine::Button>(true))
        button->onClick.Add([this] { linkToStore(); });
}

void CPButton::DropUnplayable() {
    auto& list = _videoList->list;
    // Walks backwards, so erasing an entry moves only those already checked and no index is
    // skipped.
    for (std::size_t i = list.size(); i-- > 0;) {
        if (!list[i].androidUrl.empty() && list[i].videoClip) continue;
        engine::LogWarning("Removing " + list[i].name + " because it does not contain store url or video");
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

// Weights less than one apart count as equal, so they keep their order.
void CPButton::SortHeaviestFirst() {
    std::stable_sort(_videoList->list.begin(), _videoList->list.end(), [](const VideoAndUrl& a, const VideoAndUrl& b) {
        return std::ceil(b.weight - a.weight) < 0;
    });
}

void CPButton::OnEnable() {
    shuffleVideo();
}

void CPButton::OnApplicationPause(bool paused) {
    paused ? stopPlayback() : shuffleVideo();
}

void CPButton::shuffleVideo() {
    // valid is set only when the list has entries, so the lookups below cannot index an empty
    // list.
    if (!valid) return;
    float sum = 0;
    for (const VideoAndUrl& v : _videoList->list) sum += v.weight;
    float draw = engine::Random::Range(0.f, sum);
    // Walks the list, taking each weight off the draw until it falls inside one. With weights 5, 3
    // and 2 the sum is 10; a draw of 6 passes the first, becomes 1 and picks the second. If no
    // entry matches, as when all weights are zero, _mediaIndex keeps its earlier value.
    for (std::size_t i = 0; i < _videoList->count(); ++i) {
        const VideoAndUrl& v = (*_videoList)[i];
        if (draw < v.weight) {
            _mediaIndex = static_cast<int>(i);
            break;
        }
        draw -= v.weight;
    }
    if (!_vp) return;
    // The clip can be read unchecked because DropUnplayable removed the entries without one.
    _vp->SetClip(*(*_videoList)[static_cast<std::size_t>(_mediaIndex)].videoClip);
    _vp->Play();
}

void CPButton::stopPlayback() {
    if (_vp) _vp->Stop();
}

void CPButton::linkToStore() {
    if (!valid) return;
    const VideoAndUrl& shown = (*_videoList)[static_cast<std::size_t>(_mediaIndex)];
    if (!engine::Platform::IsWebLink(shown.androidUrl)) {
        engine::LogWarning("Not opening the store link of " + shown.name + ": it is not an http(s) link");
        return;
    }
    engine::Platform::OpenURL(shown.androidUrl);
}

CPButton* CPButton::Build(engine::Transform* parent, engine::Vector2 position, engine::Vector2 anchor) {
    using namespace drawing;
    engine::RectTransform* frame = Rect("CP Button", parent, kSize, position, anchor);
    frame->gameObject->SetActive(false);  // wakes once its parts are in place
    engine::Image* face = Paint(frame, engine::Color::Hex(0xFFF8EC), 36);
    face->raycastTarget = true;
    frame->gameObject->AddComponent<engine::Button>();
    engine::RectTransform* screen = Rect("Video", frame, {kSize.x - 24, kSize.y - 84}, {0, -12}, {0.5f, 1});
    auto* player = screen->gameObject->AddComponent<PromoPlayer>();
    engine::RectTransform* caption = Rect("Caption", frame, {kSize.x - 24, 60}, {0, 10}, {0.5f, 0});
    Words(caption, "More games", 30, engine::Color::Hex(0x2B2F3A))->wrap = false;
    auto* button = frame->gameObject->AddComponent<CPButton>();
    // The player sits on the child object "Video", where Awake's GetComponent on the frame would
    // not look, so it must be set before the frame is activated.
    button->_vp = player;
    frame->gameObject->SetActive(true);
    return button;
}

}  // namespace Quillory
