/*
 * Turns a monster name into a body plan and a colour theme by keyword matching, and loads the list
 * of monster names that the pictures are numbered by. The name is lowercased and split into words,
 * and every word is tested against every plan keyword and every theme keyword. Each match is
 * scored and the lowest score so far wins. Plans and themes are chosen independently, so one word
 * can set both. creatureKind maps a 1-based picture number to a row of monsterNames and runs the
 * same match, and planName gives the text for a Plan.
 */
#include "creature_kinds.h"

#include <QFile>

#include <array>
#include <optional>

// A word matches a keyword when it is the keyword or ends with it ("Moonmoth"
// is a moth). Creature words beat things and materials, which beat titles, so
// "Gnat Cloud" is a swarm, "Crystal Warden" a crystal and "Mire King" a king;
// among equals the later word wins ("Sludge Eel" is an eel).

namespace vantor::pictures {
namespace {

// One plan keyword. Some words sit in both tables, such as "ember" (a rank 2 Flame word and a Fire
// theme word) or "cloud", so a single word can pick both the plan and the theme.
struct PlanWord {
    const char* word;
    Plan plan;
    int rank;  // 0 creature, 1 thing or material, 2 title or role
};

// clang-format off
const PlanWord kPlanWords[] = {
    {"ooze", Plan::Slime, 0}, {"slime", Plan::Slime, 0}, {"blob", Plan::Slime, 0},
    {"hound", Plan::Hound, 0}, {"wolf", Plan::Hound, 0}, {"fox", Plan::Hound, 0}, {"lynx", Plan::Hound, 0},
    {"cat", Plan::Hound, 0}, {"stalker", Plan::Hound, 0}, {"strider", Plan::Hound, 0},
    {"stag", Plan::Deer, 0}, {"deer", Plan::Deer, 0},
    {"ram", Plan::Ram, 0}, {"goat", Plan::Ram, 0},
    {"ox", Plan::Ox, 0}, {"shagback", Plan::Ox, 0},
    {"boar", Plan::Boar, 0}, {"walrus", Plan::Boar, 0},
    {"grizzle", Plan::Bear, 0}, {"bear", Plan::Bear, 0},
    {"hare", Plan::Hare, 0}, {"hopper", Plan::Hare, 0},
    {"rat", Plan::Rat, 0}, {"mouse", Plan::Rat, 0}, {"nibbler", Plan::Rat, 0}, {"ferret", Plan::Rat, 0},
    {"mole", Plan::Mole, 0},
    {"lizard", Plan::Lizard, 0}, {"newt", Plan::Lizard, 0}, {"salamander", Plan::Lizard, 0}, {"gator", Plan::Lizard, 0},
    {"skink", Plan::Lizard, 0},
    {"toad", Plan::Frog, 0}, {"frog", Plan::Frog, 0},
    {"gull", Plan::Bird, 0}, {"hawk", Plan::Bird, 0}, {"crow", Plan::Bird, 0}, {"condor", Plan::Bird, 0},
    {"roc", Plan::Bird, 0}, {"heron", Plan::Bird, 0}, {"crane", Plan::Bird, 0}, {"nightjar", Plan::Bird, 0},
    {"vulture", Plan::Bird, 0}, {"picker", Plan::Bird, 0}, {"scorchwing", Plan::Bird, 0},
    {"owl", Plan::Owl, 0},
    {"bat", Plan::Bat, 0},
    {"drake", Plan::Dragon, 0}, {"wyrm", Plan::Dragon, 0}, {"dragon", Plan::Dragon, 0},
    {"serpent", Plan::Serpent, 0}, {"snake", Plan::Serpent, 0}, {"eel", Plan::Serpent, 0},
    {"worm", Plan::Worm, 0}, {"gulper", Plan::Worm, 0}, {"maw", Plan::Worm, 0}, {"leech", Plan::Worm, 0},
    {"crawler", Plan::Centipede, 0}, {"larva", Plan::Centipede, 0},
    {"beetle", Plan::Beetle, 0}, {"scarab", Plan::Beetle, 0}, {"bug", Plan::Beetle, 0}, {"mantis", Plan::Beetle, 0},
    {"drone", Plan::Bee, 0},
    {"spider", Plan::Spider, 0}, {"weaver", Plan::Spider, 0}, {"tick", Plan::Spider, 0}, {"lurker", Plan::Spider, 0},
    {"moth", Plan::Moth, 0},
    {"swarm", Plan::Swarm, 0}, {"gnat", Plan::Swarm, 0},
    {"crab", Plan::Crab, 0}, {"scorpion", Plan::Scorpion, 0},
    {"snail", Plan::Snail, 0}, {"slug", Plan::Slug, 0},
    {"fish", Plan::Fish, 0}, {"angler", Plan::Fish, 0}, {"skipper", Plan::Fish, 0}, {"whale", Plan::Fish, 0},
    {"ray", Plan::Ray, 0}, {"squid", Plan::Squid, 0}, {"jelly", Plan::Jelly, 0},
    {"urchin", Plan::Urchin, 0}, {"puffer", Plan::Puffer, 0},
    {"oyster", Plan::Oyster, 0}, {"clam", Plan::Oyster, 0},
    {"sailor", Plan::Person, 0}, {"raider", Plan::Person, 0}, {"digger", Plan::Person, 0}, {"scribe", Plan::Person, 0},
    {"wanderer", Plan::Person, 0}, {"walker", Plan::Person, 0}, {"duelist", Plan::Person, 0}, {"twin", Plan::Person, 0},
    {"foreman", Plan::Person, 0}, {"chanteuse", Plan::Person, 0}, {"maiden", Plan::Person, 0},
    {"knight", Plan::Knight, 0}, {"armor", Plan::Knight, 0}, {"bearer", Plan::Knight, 0}, {"champion", Plan::Knight, 0},
    {"brute", Plan::Brute, 0}, {"giant", Plan::Brute, 0},
    {"witch", Plan::Witch, 0}, {"hag", Plan::Witch, 0},
    {"jester", Plan::Jester, 0},
    {"imp", Plan::Imp, 0}, {"fiend", Plan::Imp, 0}, {"grotesque", Plan::Imp, 0},
    {"sprite", Plan::Sprite, 0},
    {"bones", Plan::Skeleton, 0}, {"skeleton", Plan::Skeleton, 0},
    {"skull", Plan::Skull, 0},
    {"ghost", Plan::Ghost, 0}, {"shade", Plan::Ghost, 0}, {"phantom", Plan::Ghost, 0}, {"wraith", Plan::Ghost, 0},
    {"spirit", Plan::Ghost, 0}, {"shadow", Plan::Ghost, 0},
    {"hulk", Plan::Golem, 0}, {"golem", Plan::Golem, 0}, {"colossus", Plan::Golem, 0}, {"sentinel", Plan::Golem, 0},
    {"eye", Plan::FloatingEye, 0},
    {"vine", Plan::Plant, 0}, {"strangler", Plan::Plant, 0}, {"bloom", Plan::Plant, 0}, {"reedling", Plan::Plant, 0},
    {"stump", Plan::Stump, 0}, {"tree", Plan::Tree, 0}, {"treefather", Plan::Tree, 0}, {"oakling", Plan::Tree, 0},
    {"shroom", Plan::Mushroom, 0}, {"mushroom", Plan::Mushroom, 0},
    {"wisp", Plan::Flame, 0}, {"will-o-light", Plan::Flame, 0}, {"heatshimmer", Plan::Flame, 0},

    {"veil", Plan::Ghost, 1}, {"choir", Plan::Ghost, 1}, {"silence", Plan::Ghost, 1},
    {"statue", Plan::Golem, 1}, {"engine", Plan::Golem, 1}, {"clockwork", Plan::Golem, 1},
    {"ossuary", Plan::Skeleton, 1},
    {"puppet", Plan::Jester, 1},
    {"bramble", Plan::Plant, 1},
    {"rootmother", Plan::Tree, 1}, {"thornwood", Plan::Tree, 1},
    {"spore", Plan::Mushroom, 1},
    {"cloud", Plan::Cloud, 1}, {"twister", Plan::Cloud, 1}, {"puff", Plan::Cloud, 1},
    {"crystal", Plan::Crystal, 1}, {"heart", Plan::Crystal, 1},
    {"bell", Plan::Bell, 1}, {"lantern", Plan::Lantern, 1}, {"lamp", Plan::Lantern, 1},
    {"urn", Plan::Urn, 1}, {"crown", Plan::Crown, 1},

    {"king", Plan::Royal, 2}, {"queen", Plan::Royal, 2}, {"empress", Plan::Royal, 2}, {"monarch", Plan::Royal, 2},
    {"sovereign", Plan::Royal, 2}, {"regent", Plan::Royal, 2}, {"tyrant", Plan::Royal, 2}, {"lord", Plan::Royal, 2},
    {"patriarch", Plan::Royal, 2},
    {"matron", Plan::Witch, 2}, {"mother", Plan::Witch, 2}, {"matriarch", Plan::Witch, 2},
    {"warden", Plan::Knight, 2}, {"guard", Plan::Knight, 2}, {"sentry", Plan::Knight, 2}, {"watcher", Plan::Knight, 2},
    {"captain", Plan::Knight, 2}, {"marshal", Plan::Knight, 2}, {"admiral", Plan::Knight, 2},
    {"keeper", Plan::Mage, 2}, {"herald", Plan::Mage, 2}, {"envoy", Plan::Mage, 2},
    {"guardian", Plan::Golem, 2}, {"gate", Plan::Golem, 2},
    {"ember", Plan::Flame, 2},
};

// One theme keyword. Theme words have no rank: among them only an exact match over a compound,
// then the later word, decides.
struct ThemeWord {
    const char* word;
    Theme theme;
};

const ThemeWord kThemeWords[] = {
    {"ember", Theme::Fire}, {"cinder", Theme::Fire}, {"magma", Theme::Fire}, {"lava", Theme::Fire},
    {"pyre", Theme::Fire}, {"scorch", Theme::Fire}, {"scorchwing", Theme::Fire}, {"brimstone", Theme::Fire},
    {"kiln", Theme::Fire}, {"slag", Theme::Fire}, {"flame", Theme::Fire}, {"heatshimmer", Theme::Fire},
    {"crater", Theme::Fire}, {"torch", Theme::Fire}, {"smelter", Theme::Fire}, {"candle", Theme::Fire},
    {"starfire", Theme::Fire}, {"volcano", Theme::Fire}, {"ash", Theme::Fire}, {"ashen", Theme::Fire},
    {"frost", Theme::Ice}, {"ice", Theme::Ice}, {"icicle", Theme::Ice}, {"snow", Theme::Ice},
    {"snowdrift", Theme::Ice}, {"rime", Theme::Ice}, {"glacier", Theme::Ice}, {"polar", Theme::Ice},
    {"avalanche", Theme::Ice}, {"everwinter", Theme::Ice}, {"tundra", Theme::Ice}, {"frostbite", Theme::Ice},
    {"moss", Theme::Leaf}, {"mossback", Theme::Leaf}, {"leaf", Theme::Leaf}, {"fern", Theme::Leaf},
    {"clover", Theme::Leaf}, {"glade", Theme::Leaf}, {"thornback", Theme::Leaf}, {"thornwood", Theme::Leaf},
    {"bramble", Theme::Leaf}, {"briar", Theme::Leaf}, {"kelp", Theme::Leaf}, {"sap", Theme::Leaf},
    {"pinecone", Theme::Leaf}, {"acorn", Theme::Leaf}, {"bark", Theme::Leaf}, {"root", Theme::Leaf},
    {"reed", Theme::Leaf}, {"meadow", Theme::Leaf}, {"plains", Theme::Leaf}, {"oakling", Theme::Leaf},
    {"bog", Theme::Swamp}, {"swamp", Theme::Swamp}, {"marsh", Theme::Swamp}, {"mire", Theme::Swamp},
    {"fen", Theme::Swamp}, {"peat", Theme::Swamp}, {"sludge", Theme::Swamp}, {"rotwood", Theme::Swamp},
    {"miasma", Theme::Swamp}, {"murk", Theme::Swamp}, {"sulfur", Theme::Swamp}, {"spore", Theme::Swamp},
    {"sand", Theme::Sand}, {"dune", Theme::Sand}, {"desert", Theme::Sand}, {"sandglass", Theme::Sand},
    {"dust", Theme::Sand}, {"dusty", Theme::Sand}, {"caravan", Theme::Sand}, {"oasis", Theme::Sand},
    {"mirage", Theme::Sand}, {"beach", Theme::Sand},
    {"shadow", Theme::Dark}, {"void", Theme::Dark}, {"night", Theme::Dark}, {"nightfall", Theme::Dark},
    {"gloam", Theme::Dark}, {"dusk", Theme::Dark}, {"duskhorn", Theme::Dark}, {"eclipse", Theme::Dark},
    {"twilight", Theme::Dark}, {"nether", Theme::Dark}, {"dread", Theme::Dark}, {"null", Theme::Dark},
    {"starless", Theme::Dark}, {"hush", Theme::Dark}, {"gloom", Theme::Dark}, {"unbound", Theme::Dark},
    {"dark", Theme::Dark}, {"rift", Theme::Dark}, {"nightjar", Theme::Dark}, {"chaos", Theme::Dark},
    {"tide", Theme::Water}, {"brine", Theme::Water}, {"sea", Theme::Water}, {"shore", Theme::Water},
    {"deep", Theme::Water}, {"abyss", Theme::Water}, {"abyssal", Theme::Water}, {"trench", Theme::Water},
    {"riptide", Theme::Water}, {"whirlpool", Theme::Water}, {"harbor", Theme::Water}, {"foam", Theme::Water},
    {"drift", Theme::Water}, {"drowned", Theme::Water}, {"sunken", Theme::Water}, {"pressure", Theme::Water},
    {"shipwreck", Theme::Water}, {"maelstrom", Theme::Water}, {"bubble", Theme::Water}, {"puddle", Theme::Water},
    {"drip", Theme::Water}, {"cove", Theme::Water}, {"ship", Theme::Water}, {"salt", Theme::Water},
    {"coral", Theme::Coral}, {"pearl", Theme::Coral},
    {"iron", Theme::Metal}, {"steel", Theme::Metal}, {"gearwork", Theme::Metal}, {"clockwork", Theme::Metal},
    {"rivet", Theme::Metal}, {"piston", Theme::Metal}, {"cog", Theme::Metal}, {"sprocket", Theme::Metal},
    {"steam", Theme::Metal}, {"valve", Theme::Metal}, {"wire", Theme::Metal}, {"coil", Theme::Metal},
    {"rusted", Theme::Metal}, {"chain", Theme::Metal}, {"armory", Theme::Metal}, {"engine", Theme::Metal},
    {"workshop", Theme::Metal}, {"boiler", Theme::Metal}, {"grey", Theme::Metal}, {"tin", Theme::Metal},
    {"tinwing", Theme::Metal}, {"smoke", Theme::Metal},
    {"brass", Theme::Brass}, {"copper", Theme::Brass}, {"gold", Theme::Brass}, {"golden", Theme::Brass},
    {"bronze", Theme::Brass}, {"honeycomb", Theme::Brass}, {"lantern", Theme::Brass},
    {"stone", Theme::Stone}, {"granite", Theme::Stone}, {"rock", Theme::Stone}, {"rockslide", Theme::Stone},
    {"boulder", Theme::Stone}, {"shale", Theme::Stone}, {"crag", Theme::Stone}, {"cliff", Theme::Stone},
    {"pebble", Theme::Stone}, {"obsidian", Theme::Stone}, {"dripstone", Theme::Stone}, {"stalactite", Theme::Stone},
    {"cave", Theme::Stone}, {"tunnel", Theme::Stone}, {"burrow", Theme::Stone}, {"ridge", Theme::Stone},
    {"summit", Theme::Stone}, {"peak", Theme::Stone}, {"obelisk", Theme::Stone}, {"statue", Theme::Stone},
    {"parapet", Theme::Stone}, {"earth", Theme::Stone}, {"gate", Theme::Stone}, {"tomb", Theme::Stone},
    {"bone", Theme::Bone}, {"marrow", Theme::Bone}, {"ossuary", Theme::Bone}, {"restless", Theme::Bone},
    {"sepulchre", Theme::Bone}, {"pale", Theme::Bone}, {"carrion", Theme::Bone}, {"sunbleached", Theme::Bone},
    {"crypt", Theme::Bone}, {"grave", Theme::Bone},
    {"crystal", Theme::Glass}, {"glass", Theme::Glass}, {"prism", Theme::Glass}, {"gem", Theme::Glass},
    {"mirror", Theme::Glass}, {"glimmer", Theme::Glass}, {"fractal", Theme::Glass}, {"tideglass", Theme::Glass},
    {"lens", Theme::Glass}, {"reflection", Theme::Glass},
    {"storm", Theme::Storm}, {"thunder", Theme::Storm}, {"gale", Theme::Storm}, {"wind", Theme::Storm},
    {"updraft", Theme::Storm}, {"spark", Theme::Storm}, {"arc", Theme::Storm}, {"sky", Theme::Storm},
    {"skyspire", Theme::Storm}, {"weathervane", Theme::Storm}, {"windchime", Theme::Storm}, {"echo", Theme::Storm},
    {"kite", Theme::Storm}, {"cloud", Theme::Storm},
    {"star", Theme::Star}, {"astral", Theme::Star}, {"aether", Theme::Star}, {"moon", Theme::Star},
    {"moonlit", Theme::Star}, {"moonmoth", Theme::Star}, {"sun", Theme::Star}, {"sunroc", Theme::Star},
    {"stargazer", Theme::Star}, {"rune", Theme::Star}, {"dream", Theme::Star}, {"light", Theme::Star},
    {"dreaming", Theme::Star},
};
// clang-format on

QStringList wordsOf(const QString& name)
{
    // Keywords are all lowercase, so the name is lowered before comparing.
    QString text = name.toLower();
    // Parentheses become spaces so a bracketed word counts on its own: "Rat (Giant)" gives "rat"
    // and "giant". Other punctuation stays inside the word, which lets "will-o-light" match as one
    // keyword.
    text.replace(QLatin1Char('('), QLatin1Char(' ')).replace(QLatin1Char(')'), QLatin1Char(' '));
    // Only spaces split words and empty pieces are dropped, so doubled spaces add no words and an
    // empty name gives no words at all.
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// 2 for the word itself, 1 for a compound ending in it, 0 for no match.
int matchStrength(const QString& word, const char* keyword)
{
    const QLatin1String key(keyword);
    // An exact match scores 2 whatever the keyword's length, so the two-letter "ox" still matches
    // the word "ox".
    if (word == key)
        return 2;
    // A suffix counts only for keywords of three or more letters that are strictly shorter than
    // the word. "moonmoth" against "moth" gives 1, while "fox" against "ox" gives 0, so a fox
    // never reads as an ox.
    return key.size() >= 3 && word.size() > key.size() && word.endsWith(key) ? 1 : 0;
}

}  // namespace

// Every word is scored against both tables in one pass, keeping the best plan and best theme seen
// so far. With no plan match the plan stays Ghost, the default in CreatureKind, and fromName stays
// false.
CreatureKind creatureKindFor(const QString& name)
{
    const QStringList words = wordsOf(name);
    CreatureKind kind;
    // Lower is better: rank first, then an exact word, then a later word.
    std::optional<std::array<int, 3>> bestPlan;
    // Each optional is empty until the first match, so the first matching keyword is always taken.
    // std::array compares element by element, so a later element matters only when all earlier
    // ones tie.
    std::optional<std::array<int, 2>> bestTheme;
    for (int i = 0; i < words.size(); ++i) {
        for (const PlanWord& entry : kPlanWords) {
            const int strength = matchStrength(words[i], entry.word);
            if (strength == 0)
                continue;
            // Strength and position are negated so that stronger and later rank lower. For "Rat
            // Hellhound", "rat" scores {0, -2, 0} and "hellhound" (ending in "hound") scores {0,
            // -1, -1}. Since -2 is below -1, Rat wins although Hound came later: exactness
            // outranks position.
            const std::array<int, 3> score{entry.rank, -strength, -i};
            // The comparison is strict, so on a full tie the entry found first in the table is
            // kept.
            if (!bestPlan || score < *bestPlan) {
                bestPlan = score;
                kind.plan = entry.plan;
                // Set on any plan match, whatever its rank.
                kind.fromName = true;
            }
        }
        for (const ThemeWord& entry : kThemeWords) {
            const int strength = matchStrength(words[i], entry.word);
            if (strength == 0)
                continue;
            // Theme scores skip the rank. For "Frost Moonmoth", "frost" scores {-2, 0} for Ice and
            // "moonmoth" scores {-2, -1} for Star as an exact theme word, so Star wins by coming
            // later; the plan from the same name is Moth through the suffix.
            const std::array<int, 2> score{-strength, -i};
            if (!bestTheme || score < *bestTheme) {
                bestTheme = score;
                kind.theme = entry.theme;
            }
        }
    }
    return kind;
}

// Picture numbers count from 1 like the sheet. Zero, a negative number or one past the end of the
// list gives a default CreatureKind: a Ghost with no theme and fromName false.
CreatureKind creatureKind(int number)
{
    const QStringList& names = monsterNames();
    if (number < 1 || number > names.size())
        return {};
    // An empty row here gives no words and so the same default kind.
    return creatureKindFor(names[number - 1]);
}

const char* planName(Plan plan)
{
    // Indexed by the Plan's value, so the names must stay in the enum's order.
    static const char* const names[] = {
        "Slime",  "Hound", "Deer",   "Ram",     "Ox",    "Boar",     "Bear",   "Hare",   "Rat",     "Mole",
        "Lizard", "Frog",  "Bird",   "Owl",     "Bat",   "Dragon",   "Serpent", "Worm",  "Centipede", "Beetle",
        "Bee",    "Spider", "Moth",  "Swarm",   "Crab",  "Scorpion", "Snail",  "Slug",   "Fish",    "Ray",
        "Squid",  "Jelly", "Urchin", "Puffer", "Oyster",  "Person", "Knight",  "Mage",   "Brute",  "Royal",   "Witch",
        "Jester", "Imp",   "Sprite", "Skeleton", "Skull", "Ghost",   "Golem",  "FloatingEye", "Plant", "Tree",
        "Stump", "Mushroom", "Flame", "Cloud", "Crystal", "Bell", "Lantern",  "Urn",    "Crown",
    };
    // Ties the count of names to Crown being the last enumerator: a Plan added after Crown without
    // a name here stops the build.
    static_assert(std::size(names) == std::size_t(Plan::Crown) + 1);
    return names[std::size_t(plan)];
}

const QStringList& monsterNames()
{
    // Built on the first call and kept for the program's life; C++ runs this static initialiser
    // once even when several threads call in at once.
    static const QStringList names = [] {
        QFile file(QStringLiteral(":/generator/names/MonsterNames.txt"));
        // The list is compiled into the Qt resources; without it no picture can be named, so
        // qFatal ends the process.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("the monster names are missing from the generator");
        // Read as Latin-1 and split on newlines only.
        QStringList rows = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
        for (QString& row : rows)
            row = row.trimmed();
        // Only trailing empty rows are removed, so a final newline adds no name. An empty row in
        // the middle stays and keeps every later name at its picture number.
        while (!rows.isEmpty() && rows.constLast().isEmpty())
            rows.removeLast();
        return rows;
    }();
    return names;
}

}  // namespace vantor::pictures
