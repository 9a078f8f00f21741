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

    const json& At(const std::string& key) const {
        if (!node.is_object() || !node.contains(key)) Fail(key, "is missing");
        return node.at(key);
    }
    Reader Child(const std::string& key) const { return {At(key), path + "." + key}; }
    bool Has(const std::string& key) const { return node.is_object() && node.contains(key); }

    float Float(const std::string& key) const {
        const json& v = At(key);
        if (!v.is_number()) Fail(key, "is not a number");
        return v.get<float>();
    }
    int Int(const std::string& key) const {
        const json& v = At(key);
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
        for (std::size_t i = 0; i < list.size(); ++i)
            out.push_back(PointOf(list[i], path + "." + key + "[" + std::to_string(i) + "]"));
        return out;
    }
    const json& Array(const std::string& key) const {
        const json& v = At(key);
        if (!v.is_array()) Fail(key, "is not a list");
        return v;
    }
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw ContentError(path + "." + key + " " + what);
    }
    const std::string& Path() const { return path; }

private:
    static engine::Vector3 PointOf(const json& v, const std::string& where) {
        if (!v.is_array() || v.size() != 3 || !v[0].is_number() || !v[1].is_number() || !v[2].is_number())
            throw ContentError(where + " is not a point [x, y, z]");
        return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
    }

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
    if (it == kinds.end()) where.Fail("kind", "\"" + name + "\" is not a house kind");
    return it->second;
}

Placed PlacedOf(const Reader& r) {
    return {r.Point("position"), r.Has("yaw") ? r.Float("yaw") : 0};
}

std::vector<Placed> PlacedList(const Reader& parent, const std::string& key) {
    const json& list = parent.Array(key);
    std::vector<Placed> out;
    for (std::size_t i = 0; i < list.size(); ++i)
        out.push_back(PlacedOf(Reader(list[i], parent.Path() + "." + key + "[" + std::to_string(i) + "]")));
    return out;
}

HomeLayout HomeOf(const Reader& r) {
    HomeLayout home;
    home.radius = r.Float("radius");
    home.seed = static_cast<std::uint32_t>(r.Int("seed"));
    home.house = PlacedOf(r.Child("house"));
    home.benches = PlacedList(r, "benches");
    home.lampPosts = r.Points("lampPosts");
    home.flowerBeds = r.Points("flowerBeds");
    home.garbageSpots = r.Points("garbageSpots");
    return home;
}

IslandLayout IslandOf(const Reader& r, int number) {
    IslandLayout island;
    island.kind = KindNamed(r.Text("kind"), r);
    island.position = r.Point("position");
    island.radius = r.Float("radius");
    island.seed = static_cast<std::uint32_t>(r.Int("seed"));
    island.price = r.Text("price");
    if (!Amount::IsDecimal(island.price)) r.Fail("price", "\"" + island.price + "\" is not a decimal amount");
    island.sprite = r.Text("sprite");
    island.bridgeFrom = r.Int("bridgeFrom");
    if (island.bridgeFrom < -1 || island.bridgeFrom >= number)
        r.Fail("bridgeFrom", "must be -1 (home) or an earlier island");
    return island;
}

}  // namespace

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
    const json& islands = r.Array("islands");
    for (std::size_t i = 0; i < islands.size(); ++i)
        layout.islands.push_back(
            IslandOf(Reader(islands[i], name + ".islands[" + std::to_string(i) + "]"), static_cast<int>(i)));
    Reader bridge = r.Child("bridge");
    layout.bridgeSegments = bridge.Int("segments");
    if (layout.bridgeSegments < 1) bridge.Fail("segments", "must be at least 1");
    Reader canvas = r.Child("houseCanvas");
    layout.canvasHeight = canvas.Float("height");
    layout.canvasScale = canvas.Float("scale");
    Reader sign = r.Child("sign");
    layout.signHeight = sign.Float("height");
    layout.signScale = sign.Float("scale");
    Reader area = r.Child("camera").Child("lookArea");
    layout.lookArea = {area.Float("min_X"), area.Float("max_X"), area.Float("min_Z"), area.Float("max_Z")};
    return layout;
}

SceneLayout LoadSceneLayout() {
    const auto path = CSVReader::AssetsFolder() / kSceneFile;
    std::ifstream in(path);
    if (!in) throw ContentError(path.string() + ": cannot be read");
    json root = json::parse(in, nullptr, false);
    if (root.is_discarded()) throw ContentError(path.string() + ": is not JSON");
    return ParseSceneLayout(root, kSceneFile);
}

}  // namespace content
