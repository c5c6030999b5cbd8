/*
 * Chooses the obstacles of each chunk and has the generator place them. A level whose number of
 * wins indexes a scripted list follows that list; other levels draw from pools grouped by tag.
 * ToFormPoolsObstacles must run once per level before GenerateObstacles, since the tag draw reads
 * the tags and pools it prepares. All state is static: the active pools and the record of given
 * warnings carry over from level to level until ResetPools, while the source pools and the clone
 * are rebuilt for each level. Each draw takes one copy out of an active pool, so a tag wears out
 * over several chunks or levels and then makes room for another.
 */
#include "game/Flow/ObstacleSelection.h"

#include "engine/assets/IDataCheck.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/Flow/ConfigObstacles.h"
#include "game/Flow/GameConfig.h"
#include "game/Flow/LevelGenerator.h"
#include "game/Foundation/Saves.h"
#include "game/Track/Obstacle.h"

#include <algorithm>
#include <cmath>

namespace Tavrel {
namespace {

using Saves = Modules::Saves::Saves;
using Pair = ObstacleSelection::TagPools::value_type;

// The pair of `tag`, or null.
const Pair* FindPair(const ObstacleSelection::TagPools& pools, std::string_view tag) {
    // The result points into the given vector, so it is valid only until that vector gains or
    // loses a pair.
    const auto found =
        std::find_if(pools.begin(), pools.end(), [tag](const Pair& pair) { return pair.first == tag; });
    return found != pools.end() ? &*found : nullptr;
}

// A missing pair, a pair without a list and a pair with an empty list all count as nothing to draw
// from.
bool HasList(const Pair* pair) {
    return pair != nullptr && pair->second != nullptr && !pair->second->empty();
}

// Pair 0 or 1 with equal chance; of the one there is when there is only one; null without any.
const Pair* ChoosePair(const ObstacleSelection::TagPools& pools) {
    if (pools.empty()) {
        return nullptr;
    }
    // Range excludes its upper bound, so with two or more pairs the index is 0 or 1, and later
    // pairs are not reached.
    const int count = std::min(static_cast<int>(pools.size()), ObstacleSelection::COUNT_ACTIVE_TAGS);
    return &pools[static_cast<size_t>(Engine::Random::Range(0, count))];
}

// "saw", "rotor": tags as a log line lists them.
std::string Listed(const std::vector<std::string>& tags) {
    std::string text;
    for (const std::string& tag : tags) {
        // An empty tag still shows up as a pair of quotes, which keeps it apart from "none", the
        // text for no tags at all.
        text += text.empty() ? "\"" : ", \"";
        text += tag;
        text += "\"";
    }
    return text.empty() ? "none" : text;
}

} // namespace

// Tags of the current level's templates, each once, in the order they first appear. An empty list
// makes GenerateByTag place no obstacles.
std::vector<std::string> ObstacleSelection::_hasTags;
// Full stock of each tag for the current level. Draws do not reduce it, so the active pools and
// the clone can be filled from it.
ObstacleSelection::TagPools ObstacleSelection::_sourceTagPools;
// Tags in play with the copies they have left. It survives a change of level, so it can hold
// templates that the current level does not list.
ObstacleSelection::TagPools ObstacleSelection::_selectedActivePools;
// Reserve with the same tags as the active pools at the start of the level. Nothing is taken out
// of its list, so it can still serve when an active list has run dry.
ObstacleSelection::TagPools ObstacleSelection::_selectedActivePoolsClone;
// Causes already reported. Most keys contain the generator's name, so another generator warns
// again; "count" and "no tags" are reported once for all generators.
std::set<std::string, std::less<>> ObstacleSelection::_warned;

// insert reports whether the key was new, so asking also records the cause. Call it last in a
// condition, or a cause is marked as reported without a message.
bool ObstacleSelection::FirstTime(std::string cause) {
    return _warned.insert(std::move(cause)).second;
}

// After this the tag draw has no tags to work with and yields no obstacles until
// ToFormPoolsObstacles has run again.
void ObstacleSelection::ResetPools() {
    _hasTags.clear();
    _sourceTagPools.clear();
    _selectedActivePools.clear();
    _selectedActivePoolsClone.clear();
    _warned.clear();
    ConfigObstacles::ForgetWarnings();
}

// A tag whose list has run out is still named here, because it leaves the active pools only when a
// later level forms them.
std::vector<std::string> ObstacleSelection::ActiveTags() {
    std::vector<std::string> tags;
    tags.reserve(_selectedActivePools.size());
    for (const Pair& pair : _selectedActivePools) {
        tags.push_back(pair.first);
    }
    return tags;
}

// With three lists, 0, 1 and 2 won levels are scripted and 3 goes to the tag draw. An empty list
// still makes its level scripted.
bool ObstacleSelection::IsScriptedLevel(const LevelGenerator& generator, int levelCompleteSum) {
    return levelCompleteSum >= 0 &&
           static_cast<size_t>(levelCompleteSum) < generator.ConfigObstacles().size();
}

// Walks along the weights until the drawn point falls inside one. With weights 2, 1, 1 the total
// is 4; a draw of 2.5 passes the first tag, leaves 0.5 and lands in the second. A tag of weight 0
// cannot win the walk, only the equal draw at the end.
std::optional<std::string> ObstacleSelection::GetRandomTagWithWeight(const std::vector<std::string>& tags) {
    if (tags.empty()) {
        return std::nullopt;
    }
    // Weights are held to 0 .. MAX_WEIGHT, so the total is a finite float and the walk defined.
    std::vector<float> weights;
    weights.reserve(tags.size());
    float total = 0.0f;
    for (const std::string& tag : tags) {
        weights.push_back(ConfigObstacles::GetWeight(tag));
        total += weights.back();
    }
    float r = Engine::Random::Range(0.0f, total);
    for (size_t i = 0; i < tags.size(); ++i) {
        if (r < weights[i]) {
            return tags[i];
        }
        r -= weights[i];
    }
    // r reached the total exactly, or every weight is 0.
    return tags[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(tags.size())))];
}

void ObstacleSelection::UpdateWeightGeneratedTags(const std::string& tag) {
    const float reduce = ConfigObstacles::ReduceWeightForObstaclesAfterGeneration();
    const float floor = ConfigObstacles::MinWeightToGrow();
    const float delta = ConfigObstacles::DeltaObstacleGrow();
    for (const std::string& other : _hasTags) {
        const float weight = ConfigObstacles::GetWeight(other);
        if (other == tag) {
            ConfigObstacles::SetWeight(other, std::max(0.0f, weight - reduce));
        } else if (weight < floor) {
            ConfigObstacles::SetWeight(other, weight + delta);
        }
    }
}

// Works in a fixed order: the source pools come first because topping up and the clone copy from
// them, and the exhausted tag leaves before the top-up so that its place can be filled at once.
void ObstacleSelection::ToFormPoolsObstacles(LevelGenerator& generator) {
    // 1. The source pools, from this level's templates.
    _hasTags.clear();
    _sourceTagPools.clear();
    const std::vector<Engine::TemplateRef<Obstacle>>& obstacles = generator.Obstacles();
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const Engine::TemplateRef<Obstacle>& ref = obstacles[i];
        const Obstacle* obstacle = ref.Get();
        const std::string field = "_obstacles/" + std::to_string(i);
        if (obstacle == nullptr) {
            if (FirstTime(generator.GetName() + field)) {
                Engine::Log::Warning(
                    "LevelGenerator '{}': {} ({}) is no obstacle template that loads; skipped",
                    generator.GetName(), field,
                    ref.Id().Empty() ? std::string("unset") : ref.Id().ToString());
            }
            continue;
        }
        if (obstacle->Tag().empty() && FirstTime(generator.GetName() + field + "/_tag")) {
            Engine::Log::Warning(
                "LevelGenerator '{}': {} ({}) has an empty _tag; it forms a family of its own",
                generator.GetName(), field, ref.Id().ToString());
        }
        auto pool = std::find_if(_sourceTagPools.begin(), _sourceTagPools.end(),
                                 [&](const Pair& pair) { return pair.first == obstacle->Tag(); });
        if (pool == _sourceTagPools.end()) {
            // A tag is listed even when its templates ask for no copies, so it can be drawn and
            // become active with nothing to offer. GenerateByTag copes with that through the
            // clone.
            _hasTags.push_back(obstacle->Tag());
            _sourceTagPools.emplace_back(obstacle->Tag(), std::make_shared<ObstacleList>());
            // The search result is the old end, which emplace_back invalidates, so the new pair is
            // looked up again.
            pool = std::prev(_sourceTagPools.end());
        }
        // The number of copies is the template's share of the draw: with 3 copies against 1 it
        // comes up three times as often in a full pool.
        const int copies = std::clamp(obstacle->CountGenerateInPool(), 0, MAX_COUNT_GENERATE_IN_POOL);
        pool->second->insert(pool->second->end(), static_cast<size_t>(copies), ref);
    }

    // 2. The first exhausted active tag leaves (one per level).
    const auto exhausted = std::find_if(_selectedActivePools.begin(), _selectedActivePools.end(),
                                        [](const Pair& pair) { return !HasList(&pair); });
    // Two tags that share a list run out together, yet only the first leaves here. The second
    // stays until the next level and is served from the clone meanwhile. The tag that left may be
    // drawn again just below.
    if (exhausted != _selectedActivePools.end()) {
        _selectedActivePools.erase(exhausted);
    }

    // 3. Top up to two active tags; tags made active together share the new list. Without tags
    // there is nothing to draw (and nothing is drawn).
    const auto source = [](const std::string& tag) -> const ObstacleList* {
        const Pair* pair = FindPair(_sourceTagPools, tag);
        return pair != nullptr && pair->second != nullptr ? pair->second.get() : nullptr;
    };
    if (!_hasTags.empty()) {
        const std::shared_ptr<ObstacleList> list = std::make_shared<ObstacleList>();
        // The attempt limit ends the loop when there are too few different tags. With a single tag
        // the first draw makes it active and each later draw repeats it, until the attempts are
        // used up.
        for (int attempt = 0;
             static_cast<int>(_selectedActivePools.size()) < COUNT_ACTIVE_TAGS && attempt < COUNT_TRY_TOP_UP;
             ++attempt) {
            const std::optional<std::string> tag = GetRandomTagWithWeight(_hasTags);
            if (!tag || FindPair(_selectedActivePools, *tag) != nullptr) {
                continue;
            }
            // The weights change before the next attempt, so the second tag is already chosen with
            // the first one's weight lowered.
            UpdateWeightGeneratedTags(*tag);
            if (const ObstacleList* templates = source(*tag)) {
                list->insert(list->end(), templates->begin(), templates->end());
            }
            // The pair holds the list itself, not a copy, so what a second tag adds also reaches
            // the first. If tag A brings 3 copies and tag B 2, both pairs show the same 5, and a
            // draw through A may return an obstacle of B.
            _selectedActivePools.emplace_back(*tag, list);
        }
    }

    // 4. The clone: one list of the source pools of every active tag, in order.
    _selectedActivePoolsClone.clear();
    const std::shared_ptr<ObstacleList> clone = std::make_shared<ObstacleList>();
    // An active tag carried over from an earlier level may have no templates in this one. It then
    // adds nothing, but keeps its pair so that it can still be named.
    for (const Pair& pair : _selectedActivePools) {
        if (const ObstacleList* templates = source(pair.first)) {
            clone->insert(clone->end(), templates->begin(), templates->end());
        }
        _selectedActivePoolsClone.emplace_back(pair.first, clone);
    }
}

int ObstacleSelection::DrawCount(int levelCompleteSum) {
    const float top = GameConfig::CurveCountObstaclesInChunk().Evaluate(static_cast<float>(levelCompleteSum));
    // With a top of 4 the draw gives 1, 2 or 3 about equally often, and 4 only when it hits the
    // top exactly.
    const int drawn = Engine::Mathf::TruncToInt(Engine::Random::Range(1.0f, top));
    // The curve's declared range holds data to 0 .. 50; a curve set by code may go anywhere (a
    // count below 0 is none, NaN reads as 0).
    const int count = std::clamp(drawn, 0, MAX_COUNT_IN_CHUNK);
    if (count != drawn && FirstTime("count")) {
        Engine::Log::Warning(
            "GameConfig: _curveCountObstaclesInChunk at {} levels won gives {} obstacles per "
            "chunk, outside 0..{}; using {}",
            levelCompleteSum, drawn, MAX_COUNT_IN_CHUNK, count);
    }
    return count;
}

// `countEmpty` matters only when the chunk gets no slots: that many road tiles are then placed
// instead. Otherwise the road comes from the slots, one tile in front of each obstacle.
std::vector<Engine::Ref<Obstacle>> ObstacleSelection::GenerateObstacles(LevelGenerator& generator,
                                                                        int countEmpty) {
    const int levelCompleteSum = Saves::LevelCompleteSum().Value();
    countEmpty = std::max(0, countEmpty);
    return IsScriptedLevel(generator, levelCompleteSum)
               ? GenerateScripted(generator, levelCompleteSum, countEmpty)
               : GenerateByTag(generator, levelCompleteSum, countEmpty);
}

// Goes through the list in order instead of drawing; only the number of slots is random. The
// position is kept in the generator, so each chunk continues where the one before it stopped.
std::vector<Engine::Ref<Obstacle>> ObstacleSelection::GenerateScripted(LevelGenerator& generator,
                                                                       int levelCompleteSum, int countEmpty) {
    const ObstacleList& list = generator.ConfigObstacles()[static_cast<size_t>(levelCompleteSum)];
    const std::string field = "_configObstacles/" + std::to_string(levelCompleteSum);
    if (list.empty()) {
        if (FirstTime(generator.GetName() + field)) {
            Engine::Log::Warning(
                "LevelGenerator '{}': {} is an empty scripted list; level {} places no obstacles",
                generator.GetName(), field, levelCompleteSum + 1);
        }
        generator.PlaceEmptyRoad(countEmpty);
        return {};
    }
    const int count = DrawCount(levelCompleteSum);
    if (count == 0) {
        generator.PlaceEmptyRoad(countEmpty);
        return {};
    }
    std::vector<Engine::Ref<Obstacle>> placed;
    for (int slot = 0; slot < count; ++slot) {
        generator.PlaceEmptyRoad(1);
        // The list repeats when it is used up: with 3 entries and 4 slots already handled, the
        // next is entry 1.
        const size_t index = static_cast<size_t>(std::max(0, generator.GeneratedObstacle())) % list.size();
        // Counted before the template is checked, so an entry that does not load uses up its turn
        // and the sequence moves on to the next.
        generator.AddGeneratedObstacle();
        const Obstacle* obstacle = list[index].Get();
        if (obstacle == nullptr) {
            const std::string entry = field + "/" + std::to_string(index);
            if (FirstTime(generator.GetName() + entry)) {
                Engine::Log::Warning(
                    "LevelGenerator '{}': {} ({}) is no obstacle template that loads; its slot "
                    "gets only its empty road",
                    generator.GetName(), entry,
                    list[index].Id().Empty() ? std::string("unset") : list[index].Id().ToString());
            }
            continue;
        }
        placed.emplace_back(generator.PlaceTile(obstacle->GetGameObject()).GetComponent<Obstacle>());
    }
    return placed;
}

// For each slot, draws a tag and one of its templates, redraws while the candidate clashes with
// the obstacle before it, then places a road tile and the obstacle and takes one copy out of the
// active pool. The memory of the previous obstacle is local, so the first obstacle of a chunk is
// not compared with the last one of the chunk before.
std::vector<Engine::Ref<Obstacle>> ObstacleSelection::GenerateByTag(LevelGenerator& generator,
                                                                    int levelCompleteSum, int countEmpty) {
    if (_hasTags.empty()) {
        // A level template that lists no obstacles (the boss arena, a level before the hazards)
        // is a level without hazards, whatever the active pools carried over from other levels
        // hold: its plain layout, and no random draw.
        if (FirstTime("no tags")) {
            Engine::Log::Info(
                "LevelGenerator '{}': no obstacle templates that load in _obstacles; its levels "
                "drawn by tag place no obstacles",
                generator.GetName());
        }
        generator.PlaceEmptyRoad(countEmpty);
        return {};
    }
    const int count = DrawCount(levelCompleteSum);
    if (count == 0) {
        generator.PlaceEmptyRoad(countEmpty);
        return {};
    }
    const float minLong = generator.MinLenghtTitleForLong();
    // Shared by all slots of the chunk, not renewed for each. Once it is used up, the next
    // candidate is accepted even if it clashes, which guarantees that the inner loop ends.
    int budget = LevelGenerator::COUNT_TRY_RANDOM;
    const Obstacle* previous = nullptr;
    std::optional<std::string> previousTag;
    // Below any sensible limit, so the first slot does not count as following a long obstacle.
    float previousLenght = -1.0f;
    std::vector<Engine::Ref<Obstacle>> placed;
    for (int slot = 0; slot < count; ++slot) {
        const Pair* pair = nullptr;
        Engine::TemplateRef<Obstacle> candidate;
        for (;;) {
            const TagPools& pools =
                _selectedActivePools.empty() ? _selectedActivePoolsClone : _selectedActivePools;
            if (pools.size() < static_cast<size_t>(COUNT_ACTIVE_TAGS) &&
                FirstTime(generator.GetName() + "pairs")) {
                Engine::Log::Warning(
                    "LevelGenerator '{}': _obstacles gives fewer than two tags with obstacles "
                    "(active: {}); obstacles are drawn from the tags there are",
                    generator.GetName(), Listed(ActiveTags()));
            }
            pair = ChoosePair(pools);
            // One second try makes a repeated tag rarer without forbidding it: with two tags the
            // chance of a repeat falls from 1/2 to 1/4 per pass. With one tag the second try gives
            // the same pair.
            if (pair != nullptr && previousTag && pair->first == *previousTag) {
                pair = ChoosePair(pools);
            }
            // The active list is worn out, so the reserve steps in. This is a new draw and may
            // change the tag, but the clone's pairs share one list, so the choice of templates is
            // the same either way.
            if (!HasList(pair)) {
                pair = ChoosePair(_selectedActivePoolsClone);
            }
            if (!HasList(pair)) {
                if (FirstTime(generator.GetName() + "clone")) {
                    Engine::Log::Warning(
                        "LevelGenerator '{}': the active tags ({}) have no obstacle with a positive "
                        "_countGenerateInPool in _obstacles; their slots get only their empty road",
                        generator.GetName(), Listed(ActiveTags()));
                }
                // The null pair tells the code after the loop to place the road tile and nothing
                // else.
                pair = nullptr;
                break;
            }
            const ObstacleList& list = *pair->second;
            candidate = list[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
            const Obstacle* obstacle = candidate.Get();
            if (obstacle == nullptr) {
                break; // a template gone since its level put it in the pool: placed as nothing below
            }
            // Both must be strictly longer than the limit: with a limit of 10, an obstacle of 12
            // followed by one of 15 is redrawn, while one of exactly 10 passes.
            const bool twoLong = previousLenght > minLong && obstacle->Lenght() > minLong;
            // Redraws a candidate whose InType equals the OutType of the obstacle before it.
            // NULL_SITE is exempt, so such a candidate may follow anything.
            const bool sameSite = previous != nullptr && obstacle->InType() != TypeSiteObstacle::NULL_SITE &&
                                  obstacle->InType() == previous->OutType();
            if ((twoLong || sameSite) && budget > 0) {
                --budget;
                // Starts over with the choice of the tag. A rejected candidate has not been taken
                // out of its pool and can come up again.
                continue;
            }
            break;
        }
        // Placed before the check for an empty pair, so a slot without an obstacle still adds its
        // piece of road.
        generator.PlaceEmptyRoad(1);
        if (pair == nullptr) {
            continue;
        }
        const std::string tag = pair->first; // the pools may change below
        const Obstacle* obstacle = candidate.Get();
        if (obstacle != nullptr) {
            placed.emplace_back(generator.PlaceTile(obstacle->GetGameObject()).GetComponent<Obstacle>());
            // Remembers the template's component, not the placed copy. When nothing is placed, the
            // last real obstacle stays the one to compare with.
            previous = obstacle;
            previousLenght = obstacle->Lenght();
        } else if (FirstTime(generator.GetName() + "gone")) {
            Engine::Log::Warning(
                "LevelGenerator '{}': an obstacle template of tag \"{}\" ({}) no longer loads; its "
                "slot gets only its empty road",
                generator.GetName(), tag, candidate.Id().ToString());
        }
        previousTag = tag;
        // One occurrence leaves the tag's active list (a gone template too, so the pool still ends).
        if (const Pair* active = FindPair(_selectedActivePools, tag); active != nullptr && active->second) {
            // Since the list may be shared, the copy is gone for the other tag as well. A
            // candidate taken from the clone may no longer be in this list, and then nothing is
            // removed.
            ObstacleList& list = *active->second;
            const auto found = std::find(list.begin(), list.end(), candidate);
            if (found != list.end()) {
                list.erase(found);
            }
        }
    }
    return placed;
}

// Reads only the templates and reports through `check`; it changes no pool or weight and makes no
// random draw, so it can run without a level being built.
void ObstacleSelection::CheckData(const LevelGenerator& generator, Engine::DataCheck& check) {
    // An id that names no loadable template is reported by the template library at the same
    // pointer; these are the problems only the obstacle choice sees.
    const std::vector<Engine::TemplateRef<Obstacle>>& obstacles = generator.Obstacles();
    std::vector<std::string> stocked; // tags with at least one copy in their pool
    for (size_t i = 0; i < obstacles.size(); ++i) {
        const std::string field = "_obstacles/" + std::to_string(i);
        const Engine::TemplateRef<Obstacle>& ref = obstacles[i];
        // An entry without an id that still has a prototype passes, so only a truly unset entry is
        // reported as null.
        if (ref.Id().Empty() && ref.Prototype() == nullptr) {
            check.Warning(field, "an obstacle template", "null (the entry is skipped)");
            continue;
        }
        const Obstacle* obstacle = ref.Get();
        // Skipped without a message, because the template library reports such an id itself.
        if (obstacle == nullptr) {
            continue;
        }
        if (obstacle->Tag().empty()) {
            check.Warning(field, "an obstacle template with a _tag",
                          ref.Id().ToString() + " with an empty _tag");
        }
        // Counts each tag once, and only if one of its templates gives at least one copy. Two
        // "saw" entries with copies and a "rotor" entry with 0 make one stocked tag, which leads
        // to the warning below.
        if (obstacle->CountGenerateInPool() > 0 &&
            std::find(stocked.begin(), stocked.end(), obstacle->Tag()) == stocked.end()) {
            stocked.push_back(obstacle->Tag());
        }
    }
    // No obstacle templates at all is a level without hazards; one tag cannot alternate.
    if (!obstacles.empty() && stocked.size() < static_cast<size_t>(COUNT_ACTIVE_TAGS)) {
        check.Warning("_obstacles",
                      "obstacle templates of at least two tags with a positive _countGenerateInPool",
                      std::to_string(stocked.size()) + " (" + Listed(stocked) + ")");
    }
    const std::vector<ObstacleList>& scripted = generator.ConfigObstacles();
    for (size_t level = 0; level < scripted.size(); ++level) {
        const std::string field = "_configObstacles/" + std::to_string(level);
        if (scripted[level].empty()) {
            // Entry 0 is used with no levels won, which players count as level 1, hence the + 1 in
            // the text.
            check.Warning(field, "a scripted list of at least one obstacle template",
                          "an empty list (level " + std::to_string(level + 1) + " places no obstacles)");
        }
        for (size_t i = 0; i < scripted[level].size(); ++i) {
            const Engine::TemplateRef<Obstacle>& ref = scripted[level][i];
            // Only unset entries are reported here. At run time a slot that meets one still gets
            // its road tile and uses up its turn in the sequence.
            if (ref.Id().Empty() && ref.Prototype() == nullptr) {
                check.Warning(field + "/" + std::to_string(i), "an obstacle template",
                              "null (the slot gets only its empty road)");
            }
        }
    }
}

} // namespace Tavrel
