/*
 * Sets up the object pools from code and from a JSON document. BuildManagers runs the whole path:
 * it registers the template builders under their resource names, parses the file, creates an
 * inactive Managers object, lets ConfigurePools fill it and then activates it. ConfigurePools
 * reads through PoolsReader, which checks each member before use and throws a ContentError at the
 * first one that does not fit, so nothing is silently replaced by a default.
 */
#include "content/pools/PoolContent.h"

#include <fstream>

#include "content/pools/FlyInTemplates.h"
#include "content/pools/ParticleTemplates.h"
#include "economy/CSVReader.h"
#include "economy/Managers.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"

namespace content {

namespace {

using Json = nlohmann::json;
using DarazaZorude::Managers;

// Reads one member of the pools document, naming file and key when it is not there as asked.
class PoolsReader {
public:
    explicit PoolsReader(const std::string& file) : file(file) {}

    // The result is a reference into document, so it is valid only as long as the document is. The
    // checks come before the lookup because operator[] on a const Json must not be asked for a
    // missing key.
    const Json& List(const Json& document, const char* key) const {
        if (!document.is_object() || !document.contains(key) || !document[key].is_array())
            Fail(key, "a list");
        return document[key];
    }
    // where is the entry's place as Entries writes it, so a bad tag in the third pool is reported
    // as "pools[2].tag".
    std::string Text(const Json& entry, const std::string& where, const char* key) const {
        if (!entry.is_object() || !entry.contains(key) || !entry[key].is_string() ||
            entry[key].get<std::string>().empty())
            Fail(where + "." + key, "a name");
        return entry[key].get<std::string>();
    }
    std::int32_t Size(const Json& entry, const std::string& where) const {
        // The range is tested as long long before the value is narrowed to 32 bits. Both ends are
        // allowed, so a size of 0 passes.
        if (!entry.contains("size") || !entry["size"].is_number_integer() ||
            entry["size"].get<long long>() < 0 || entry["size"].get<long long>() > 10000)
            Fail(where + ".size", "a whole number from 0 to 10000");
        return entry["size"].get<std::int32_t>();
    }
    engine::Color Colour(const Json& document, const char* key) const {
        if (!document.contains(key) || !document[key].is_array() || document[key].size() != 4)
            Fail(key, "4 bytes");
        float c[4];
        for (int i = 0; i < 4; ++i) {
            const Json& v = document[key][static_cast<size_t>(i)];
            if (!v.is_number_integer() || v.get<int>() < 0 || v.get<int>() > 255) Fail(key, "4 bytes");
            // Dividing by 255.f keeps the fraction: byte 255 becomes 1.0 and 51 becomes 0.2.
            c[i] = v.get<int>() / 255.f;
        }
        return {c[0], c[1], c[2], c[3]};
    }

    // Calls fill once per element, in list order, with the element and its place in the document.
    // An empty list gives an empty vector. When fill throws, nothing is returned, so the caller's
    // old list is not replaced by half a new one.
    template <typename Entry, typename Fill>
    std::vector<Entry> Entries(const Json& document, const char* key, Fill fill) const {
        std::vector<Entry> entries;
        const Json& list = List(document, key);
        for (size_t i = 0; i < list.size(); ++i)
            entries.push_back(fill(list[i], std::string(key) + "[" + std::to_string(i) + "]"));
        return entries;
    }

private:
    [[noreturn]] void Fail(const std::string& key, const char* wanted) const {
        throw ContentError(file + ": \"" + key + "\" must be " + wanted);
    }
    std::string file;
};

}  // namespace

void RegisterPoolTemplates() {
    using engine::Resources;
    // The names come from the constants in Managers, so a renamed pool changes here too. The
    // prefix is made a std::string because two C strings cannot be joined with +.
    Resources::Register(std::string("Pool/") + Managers::pool_Gold, BuildGoldCoin);
    Resources::Register(std::string("Pool/") + Managers::pool_Heart, BuildHeartCoin);
    Resources::Register(std::string("Pool/") + Managers::pool_Ticket, BuildTicketCoin);
    Resources::Register(std::string("Pool/") + Managers::pool_Sprite_Gold, BuildSpriteGoldLabel);
    Resources::Register(std::string("Pool/") + Managers::pool_World_Gold, BuildWorldGoldLabel);
    Resources::Register(std::string("Pool/") + Managers::pool_Happiness, BuildHappinessLabel);
    Resources::Register(std::string("Particles/") + Managers::particle_Create, BuildCreateParticle);
    Resources::Register(std::string("Particles/") + Managers::particle_Circle, BuildCircleParticle);
    Resources::Register(std::string("Particles/") + Managers::particle_Show, BuildShowParticle);
    Resources::Register(std::string("Particles/") + Managers::particle_Upgrade, BuildUpgradeParticle);
    Resources::Register(std::string("Particles/") + Managers::particle_Happiness, BuildHappinessParticle);
}

// The lists are assigned one after another, so when a later one fails, those before it have
// already been replaced.
void ConfigurePools(Managers& managers, const Json& document, const std::string& file) {
    PoolsReader read(file);
    managers.pools =
        read.Entries<Managers::Pool>(document, "pools", [&](const Json& e, const std::string& at) {
            // Braces evaluate from left to right, so Text runs first and an entry with both
            // members wrong is reported for its tag.
            return Managers::Pool{read.Text(e, at, "tag"), read.Size(e, at)};
        });
    managers.popups = read.Entries<Managers::Popup>(
        document, "popups",
        [&](const Json& e, const std::string& at) { return Managers::Popup{read.Text(e, at, "name")}; });
    managers.scroll_UI = read.Entries<Managers::Scroll_UI>(
        document, "scroll_UI",
        [&](const Json& e, const std::string& at) { return Managers::Scroll_UI{read.Text(e, at, "name")}; });
    managers.particles = read.Entries<Managers::ParticlePool>(
        document, "particles", [&](const Json& e, const std::string& at) {
            return Managers::ParticlePool{read.Text(e, at, "name")};
        });
    managers.objects =
        read.Entries<Managers::OBJ>(document, "objects", [&](const Json& e, const std::string& at) {
            return Managers::OBJ{read.Text(e, at, "name"), read.Size(e, at)};
        });
    managers.currentColor = read.Colour(document, "fadeColor");
}

Managers* BuildManagers() {
    RegisterPoolTemplates();
    const auto path = CSVReader::AssetsFolder() / kPoolsFile;
    std::ifstream in(path);
    if (!in) throw ContentError(path.string() + ": cannot be read");
    // With exceptions switched off, a syntax error gives a discarded value, which the next line
    // turns into a ContentError with the path.
    Json document = Json::parse(in, nullptr, false);
    if (document.is_discarded()) throw ContentError(path.string() + ": is not valid JSON");

    // Created only after the file has been read and parsed, so a missing or malformed file leaves
    // no Managers object behind.
    engine::GameObject* object = engine::GameObject::Create("Managers");
    object->SetActive(false);  // configured before it wakes
    auto* managers = object->AddComponent<Managers>();
    ConfigurePools(*managers, document, path.string());
    object->SetActive(true);
    return managers;
}

}  // namespace content
