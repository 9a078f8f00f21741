/*
 * Reads the scene's JSON into a SceneLayout and stops at the first bad value with a ContentError
 * naming its path, such as islands[2].price under the file's name. LoadSceneLayout opens and
 * parses the file; ParseSceneLayout then wraps each object in a Reader, which carries the path,
 * and passes it to the function for that part. Layers are read before the camera, whose tap lists
 * are checked against them. Islands are read in order, because bridges refer back to earlier ones
 * by number.
 */
#include "content/scene/SceneLayout.h"

#include <fstream>

#include "economy/Amount.h"
#include "economy/CSVReader.h"

namespace content {

namespace {

using nlohmann::json;

// Reads a key of an object; any missing key or wrong type is a content error naming both.
class Reader {
public:
    Reader(const json& node, std::string path) : node(node), path(std::move(path)) {}

    // A node that is not an object fails here too, so a wrong type one level up is reported as a
    // missing key.
    const json& At(const std::string& key) const {
        if (!node.is_object() || !node.contains(key)) Fail(key, "is missing");
        return node.at(key);
    }
    // The child's type is not checked here; the first required key read from it does that.
    Reader Child(const std::string& key) const { return {At(key), path + "." + key}; }
    // Also false when the node is not an object, so optional keys then count as left out.
    bool Has(const std::string& key) const { return node.is_object() && node.contains(key); }

    float Float(const std::string& key) const {
        const json& v = At(key);
        // Whole numbers pass as well: 5 and 5.0 are both accepted.
        if (!v.is_number()) Fail(key, "is not a number");
        return v.get<float>();
    }
    int Int(const std::string& key) const {
        const json& v = At(key);
        // Stricter than Float: 5.0 is refused, even though its value is whole.
        if (!v.is_number_integer()) Fail(key, "is not an integer");
        return v.get<int>();
    }
    std::string Text(const std::string& key) const {
        const json& v = At(key);
        if (!v.is_string()) Fail(key, "is not a text");
        return v.get<std::string>();
    }
    engine::Vector3 Point(const std::string& key) const { return PointOf(At(key), path + "." + key); }
    std::vector<engine::Vector3> Points(const std::string& key) const {
        const json& list = Array(key);
        std::vector<engine::Vector3> out;
        // The index goes into the path, so an error points at the very entry, such as
        // lampPosts[3].
        for (std::size_t i = 0; i < list.size(); ++i)
            out.push_back(PointOf(list[i], path + "." + key + "[" + std::to_string(i) + "]"));
        return out;
    }
    const json& Array(const std::string& key) const {
        const json& v = At(key);
        if (!v.is_array()) Fail(key, "is not a list");
        return v;
    }
    // Never returns, so callers can use the checked value right after without a branch of their
    // own.
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw ContentError(path + "." + key + " " + what);
    }
    const std::string& Path() const { return path; }

private:
    static engine::Vector3 PointOf(const json& v, const std::string& where) {
        // The size is tested before the elements are touched; the order of these conditions keeps
        // v[0] to v[2] in range.
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw ContentError(where + " is not a point [x, y, z]");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

    // A reference, so a Reader must not outlive the JSON tree it looks into. The path is its own
    // copy.
    const json& node;
    std::string path;
};

HouseKind KindNamed(const std::string& name, const Reader& where) {
    static const std::map<std::string, HouseKind> kinds = {{"Wood", HouseKind::Wood},
                                                           {"Stone", HouseKind::Stone},
                                                           {"Fish", HouseKind::Fish},
                                                           {"Milk", HouseKind::Milk},
                                                           {"Farm", HouseKind::Farm}};
    auto it = kinds.find(name);
    // Fail throws, so the iterator is valid below. The bad name is quoted in the message beside
    // the path of its entry.
    if (it == kinds.end()) where.Fail("kind", "\"" + name + "\" is not a house kind");
    return it->second;
}

Placed PlacedOf(const Reader& r) {
    // A missing yaw means 0, that is, not turned against the parent.
    return {r.Point("position"), r.Has("yaw") ? r.Float("yaw") : 0};
}

std::vector<Placed> PlacedList(const Reader& parent, const std::string& key) {
    const json& list = parent.Array(key);
    std::vector<Placed> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(PlacedOf(Reader(list[i], parent.Path() + "." + key + "[" + std::to_string(i) + "]")));
    return out;
}

DecorKind DecorKindNamed(const std::string& name, const Reader& where) {
    static const std::map<std::string, DecorKind> kinds = {
        {"Pine", DecorKind::Pine},         {"Round", DecorKind::Round},     {"Bush", DecorKind::Bush},
        {"Rock", DecorKind::Rock},         {"Flowers", DecorKind::Flowers}, {"Plaza", DecorKind::Plaza},
        {"Fountain", DecorKind::Fountain}, {"Path", DecorKind::Path}};
    auto it = kinds.find(name);
    if (it == kinds.end()) where.Fail("kind", "\"" + name + "\" is not a kind of decoration");
    return it->second;
}

// An island's dressing; none when the key is left out.
std::vector<Decor> DecorOf(const Reader& parent) {
    std::vector<Decor> out;
    if (!parent.Has("decor")) return out;
    const json& list = parent.Array("decor");
    for (std::size_t i = 0; i < list.size(); ++i) {
        Reader r(list[i], parent.Path() + ".decor[" + std::to_string(i) + "]");
        Decor decor;
        decor.kind = DecorKindNamed(r.Text("kind"), r);
        decor.position = r.Point("position");
        decor.size = r.Float("size");
        // Sizes of zero or less are refused here, so the mesh builders receive only positive ones.
        if (decor.size <= 0) r.Fail("size", "must be above 0");
        decor.seed = r.Has("seed") ? static_cast<std::uint32_t>(r.Int("seed")) : 1;
        // Left unset when the key is missing, which is not the same as 0: an unset yaw is later
        // derived from the seed, while an explicit 0 keeps the piece unturned.
        if (r.Has("yaw")) decor.yaw = r.Float("yaw");
        out.push_back(decor);
    }
    return out;
}

HomeLayout HomeOf(const Reader& r) {
    HomeLayout home;
    // Optional; without it the home keeps HomeLayout's default position.
    if (r.Has("position")) home.position = r.Point("position");
    home.radius = r.Float("radius");
    home.seed = static_cast<std::uint32_t>(r.Int("seed"));
    home.house = PlacedOf(r.Child("house"));
    home.benches = PlacedList(r, "benches");
    home.lampPosts = r.Points("lampPosts");
    home.flowerBeds = r.Points("flowerBeds");
    home.garbageSpots = r.Points("garbageSpots");
    home.decor = DecorOf(r);
    return home;
}

IslandLayout IslandOf(const Reader& r, int number) {
    IslandLayout island;
    island.kind = KindNamed(r.Text("kind"), r);
    island.position = r.Point("position");
    island.radius = r.Float("radius");
    island.seed = static_cast<std::uint32_t>(r.Int("seed"));
    island.price = r.Text("price");
    // The price stays text, so its digits pass on unchanged; only its form is checked.
    if (!Amount::IsDecimal(island.price)) r.Fail("price", "\"" + island.price + "\" is not a decimal amount");
    island.sprite = r.Text("sprite");
    island.bridgeFrom = r.Int("bridgeFrom");
    // Island 2 may name -1, 0 or 1, but not itself or a later one, because islands are built in
    // order and the bridge needs its start to exist. Island 0 can therefore only name -1.
    if (island.bridgeFrom < -1 || island.bridgeFrom >= number)
        r.Fail("bridgeFrom", "must be -1 (home) or an earlier island");
    island.decor = DecorOf(r);
    return island;
}

// Layer names: each must be one of the layout's or one that always exists.
std::vector<std::string> LayerNames(const Reader& r, const std::string& key,
                                    const std::map<std::string, int>& layers) {
    const json& list = r.Array(key);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Passed to Fail as the key, so the message reads like tapLayers.play[0] with the camera's
        // path in front.
        const std::string where = key + "[" + std::to_string(i) + "]";
        if (!list[i].is_string()) r.Fail(where, "is not a layer name");
        std::string name = list[i].get<std::string>();
        if (!layers.count(name) && name != "Default" && name != "UI")
            r.Fail(where, "\"" + name + "\" is not a layer of the scene");
        names.push_back(std::move(name));
    }
    return names;
}

CameraLayout CameraOf(const Reader& r, const std::map<std::string, int>& layers) {
    CameraLayout camera;
    camera.lookAt = r.Point("lookAt");
    camera.zoom = r.Float("zoom");
    // The zoom must be positive; zero is refused as well.
    if (camera.zoom <= 0) r.Fail("zoom", "must be above 0");
    Reader taps = r.Child("tapLayers");
    camera.playTaps = LayerNames(taps, "play", layers);
    camera.createTaps = LayerNames(taps, "create", layers);
    camera.changeTaps = LayerNames(taps, "change", layers);
    return camera;
}

}  // namespace

// The name is the first part of every path in an error message. Nothing partial is returned: the
// first error leaves by exception.
SceneLayout ParseSceneLayout(const json& root, const std::string& name) {
    Reader r(root, name);
    SceneLayout layout;
    const json& layers = r.At("layers");
    if (!layers.is_object()) r.Fail("layers", "is not an object");
    for (const auto& [layer, index] : layers.items()) {
        if (!index.is_number_integer()) r.Fail("layers." + layer, "is not a layer index");
        layout.layers[layer] = index.get<int>();
    }
    layout.home = HomeOf(r.Child("home"));
    // An island's number is its place in this list, so reordering the list also changes what the
    // bridgeFrom values point to.
    const json& islands = r.Array("islands");
    for (std::size_t i = 0; i < islands.size(); ++i)
        layout.islands.push_back(
            IslandOf(Reader(islands[i], name + ".islands[" + std::to_string(i) + "]"), static_cast<int>(i)));
    Reader bridge = r.Child("bridge");
    layout.bridgeSegments = bridge.Int("segments");
    // The bridge's length is divided by this count when it is built, so zero cannot be allowed.
    if (layout.bridgeSegments < 1) bridge.Fail("segments", "must be at least 1");
    Reader canvas = r.Child("houseCanvas");
    layout.canvasHeight = canvas.Float("height");
    layout.canvasScale = canvas.Float("scale");
    Reader sign = r.Child("sign");
    layout.signHeight = sign.Float("height");
    layout.signScale = sign.Float("scale");
    Reader camera = r.Child("camera");
    Reader area = camera.Child("lookArea");
    // Filled by position, so this order must match the order of PanArea's fields.
    layout.lookArea = {area.Float("min_X"), area.Float("max_X"), area.Float("min_Z"), area.Float("max_Z")};
    // Uses the layer map filled at the top of this function.
    layout.camera = CameraOf(camera, layout.layers);
    return layout;
}

SceneLayout LoadSceneLayout() {
    const auto path = CSVReader::AssetsFolder() / kSceneFile;
    std::ifstream in(path);
    if (!in) throw ContentError(path.string() + ": cannot be read");
    // With exceptions turned off, broken JSON gives a discarded value instead of a parser error,
    // so that the failure below can name the file in a ContentError like the others.
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) throw ContentError(path.string() + ": is not JSON");
    return ParseSceneLayout(root, kSceneFile);
}

}  // namespace content
