#pragma once

// What a monster's name says it looks like: a body plan from the creature
// words in the name ("Drip Bat" is a bat) and a colour theme from the rest
// ("Ember", "Frost", "Brass").
#include <QString>
#include <QStringList>

namespace vantor::pictures {

enum class Plan {
    Slime,
    Hound, Deer, Ram, Ox, Boar, Bear,
    Hare, Rat, Mole,
    Lizard, Frog,
    Bird, Owl, Bat,
    Dragon, Serpent, Worm, Centipede,
    Beetle, Bee, Spider, Moth, Swarm,
    Crab, Scorpion, Snail, Slug,
    Fish, Ray, Squid, Jelly, Urchin, Puffer, Oyster,
    Person, Knight, Mage, Brute, Royal, Witch, Jester, Imp, Sprite,
    Skeleton, Skull, Ghost, Golem, FloatingEye,
    Plant, Tree, Stump, Mushroom,
    Flame, Cloud, Crystal,
    Bell, Lantern, Urn, Crown,
};

enum class Theme { None, Fire, Ice, Leaf, Swamp, Sand, Dark, Water, Coral, Metal, Brass, Stone, Bone, Glass, Storm, Star };

struct CreatureKind {
    Plan plan = Plan::Ghost;
    Theme theme = Theme::None;
    bool fromName = false;  // false: no creature word in the name, the fallback plan
};

CreatureKind creatureKindFor(const QString& name);
// The kind of enemy picture `number` (1-based, like the sheet).
CreatureKind creatureKind(int number);
const char* planName(Plan plan);

// The editor's monster names (assets/names/monsterNames.txt), compiled in.
const QStringList& monsterNames();

}  // namespace vantor::pictures
