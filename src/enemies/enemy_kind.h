#pragma once
// The enemy kinds as ids, in the order of the kind table (enemy_templates.h). An enemy's id is
// resolved once from its `enemyType` when the enemy is made, so that the hitters and target
// searches which tell kinds apart on every contact or search compare no strings.

namespace dw {

enum class EnemyKindId : unsigned char {
    ScarredMummy,
    MintMummy,
    ArmoredMummy,
    Skeleton,
    GoldenSkeleton,
    MummyWagon,
    SkeletonWagon,
    StoneMan,
    Sandman,
    DarkSandman,
    Ibis,
    UndeadChariot,
    MummyKing,
    Anubis,
    Khnum,
    Sobek,
};

}  // namespace dw
