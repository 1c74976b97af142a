// Limbs: a parried strike stuns, the whip hurts only what is open to it, slams kick the wheel, and the
// threat level rises with every wind-up.
#include "BossTestStage.h"
#include "CaseNames.h"

namespace
{
// One parry: the attack thrown at a hero who is already parrying, and what the limb and the boss's
// health must look like on the first frame the attack is over.
struct FParryCase
{
    const char* Name;
    int32 Limb;
    ELimbAttack Attack;
    // Written straight into the boss before the attack. A parry costs 8, so 100 must become 92,
    // and 8 must become exactly 0, which ends the phase.
    float HealthBefore;
    // Stunned while the phase goes on. When the parry's damage empties the health, the limb must
    // go to Retract and skip the stun.
    ELimbState StateAfter;
    float HealthAfter;
    // The paw is pinned in the play plane; a head keeps its depth.
    bool bPinned;
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// failure output; without it a failure would show the struct as raw bytes.
void PrintTo(const FParryCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The instantiated cases run under the suite name Cases/BossParried, so the plain TEST further
// down can share the name BossParried. A filter has to match both to run all of them.
class BossParried : public ::testing::TestWithParam<FParryCase>
{
};
} // namespace

// The strike runs through the real telegraph and strike, with the world ticking, so the parry is
// resolved by the boss's own update and not by a direct call. The checks then read what that one
// frame left behind.
TEST_P(BossParried, AParriedStrikeStunsTheLimbAndCostsEight)
{
    const FParryCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    // Two phases, so emptying the health in the first still leaves a second one ahead.
    Boss->PhaseMaxHealth = {100.f, 100.f};
    Boss->Health = Case.HealthBefore;
    Boss->Mode = EBossMode::Fighting;
    // The hero holds its parry window open.
    Stage.Hero->ParryTimer = 100.f;
    // Two repeats are asked for on purpose: the later check that RepeatCount is 0 shows that a
    // parry cancels the rest of the combo. With 0 here that check would pass without proving
    // anything.
    Boss->StartLimbAttack(Case.Limb, Case.Attack, Stage.Hero->Position, 0.3f, 1.f, 2);
    const FBossLimb& Limb = Boss->Limbs[Case.Limb];
    // RunUntil tests the condition before each frame, so it stops right after the frame that
    // resolved the strike. Both states must be excluded, or it would stop at the moment the
    // telegraph turns into the strike.
    ASSERT_TRUE(Stage.RunUntil(
        [&] { return Limb.State != ELimbState::Telegraph && Limb.State != ELimbState::Strike; }));

    EXPECT_EQ(Limb.State, Case.StateAfter);
    EXPECT_FLOAT_EQ(Boss->Health, Case.HealthAfter);
    EXPECT_EQ(Limb.RepeatCount, 0);
    EXPECT_TRUE(Limb.bHitResolved);
    // The flash starts at 0.15 and has already lost one step when the loop stops: 0.15 - 0.015625
    // = 0.134375. A later stop would show a smaller value.
    EXPECT_FLOAT_EQ(Limb.Flash, 0.15f - FBossStage::Step);
    // The comparison with 0 is exact because pinning sets the depth outright, while a limb that is
    // not pinned keeps whatever depth its strike had reached.
    EXPECT_EQ(Limb.Pos.Y == 0.0, Case.bPinned) << Limb.Pos.Y;
    EXPECT_EQ(Stage.Hero->Hearts, 5);
    EXPECT_EQ(Stage.Hero->Message, FString(TEXT("PARRY!")));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossParried,
    ::testing::Values(FParryCase{"a paw's slam", ATestBoss::Paw, ELimbAttack::Slam, 100.f,
                                 ELimbState::Stunned, 92.f, true},
                      FParryCase{"a head's bite", ATestBoss::Head, ELimbAttack::Bite, 100.f,
                                 ELimbState::Stunned, 92.f, false},
                      // The phase is over: the paw goes home from where it was, without the pin.
                      FParryCase{"a slam that ends the phase", ATestBoss::Paw, ELimbAttack::Slam, 8.f,
                                 ELimbState::Retract, 0.f, false}),
    FCaseName());

// Follows a single parried slam through the whole stun and checks every frame, so a stun that ends
// early, drifts or shakes too far fails on the frame where it happens.
TEST(BossParried, AStunnedLimbShiversForItsStunTimeThenRetractsFromWhereItWasParried)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    Boss->Mode = EBossMode::Fighting;
    Stage.Hero->ParryTimer = 100.f;
    Boss->StartLimbAttack(ATestBoss::Paw, ELimbAttack::Slam, Stage.Hero->Position, 0.3f, 1.f, 0);
    const FBossLimb& Paw = Boss->Limbs[ATestBoss::Paw];
    ASSERT_TRUE(Stage.RunUntil([&] { return Paw.State == ELimbState::Stunned; }));
    // A copy, because Paw refers to the live limb. StrikeFrom serves here as the fixed place the
    // shiver is measured from.
    const FVector Parried = Paw.StrikeFrom;
    ASSERT_FLOAT_EQ(Paw.StateDuration, 1.8f);

    // 1.8 s is 115.2 frames: still stunned after 115, shivering within 8 of the place; retracting after 116.
    for (int32 Frame = 0; Frame < 115; ++Frame)
    {
        Stage.Run(1);
        ASSERT_EQ(Paw.State, ELimbState::Stunned);
        // The shiver runs along X only, so X gets a tolerance while the height in the next check
        // must match exactly.
        EXPECT_LE(FMath::Abs(Paw.Pos.X - Parried.X), 8.0);
        EXPECT_EQ(Paw.Pos.Z, Parried.Z);
        EXPECT_FLOAT_EQ(Paw.JawOpen, 0.3f);
    }
    // One more frame makes 116 / 64 = 1.8125 s, the first frame time past 1.8 s.
    Stage.Run(1);
    EXPECT_EQ(Paw.State, ELimbState::Retract);
    EXPECT_FLOAT_EQ(Paw.StateDuration, 0.5f);
    // The way home must begin at the parried place and not at the last shivered position, which
    // may be up to 8 away from it.
    EXPECT_EQ(Paw.StrikeFrom, Parried);
}

namespace
{
// One whip stroke at a limb held still. Most cases differ from an ordinary hit in a single field,
// so a failure points at the rule that broke.
struct FWhipCase
{
    const char* Name;
    int32 Limb;
    ELimbState State;
    // Seconds already spent in State. It decides the outcome for a retracting paw, which is still
    // open at 0.14 s and closed at 0.15 s.
    float StateTime;
    // From the tip, in the play plane, and the depth.
    double Beyond;
    // World Y, negative behind the play plane. The paw is open down to 250 deep and the head down
    // to 600, both limits included.
    double Depth;
    // Written to the limb's Scale whichever limb it is; the paw cases leave it at 1.
    float HeadScale;
    float HitCooldown;
    EBossMode Mode;
    // 0 when refused.
    float Damage;
};

void PrintTo(const FWhipCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BossWhipped : public ::testing::TestWithParam<FWhipCase>
{
};

// Short names for the case tables and the tests below. Paw and Head are indices into Limbs and
// depend on the order in which the test boss adds them.
constexpr int32 Paw = ATestBoss::Paw;
constexpr int32 Head = ATestBoss::Head;
constexpr ELimbState Linger = ELimbState::Linger;
constexpr EBossMode Fighting = EBossMode::Fighting;
} // namespace

// No frame is run between the setup and the whip, so limb, cooldown and mode are exactly what the
// case says when TryWhipHit judges them.
TEST_P(BossWhipped, TakesTheWhipOnlyFromAnOpenLimbInReach)
{
    const FWhipCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    const FVector2D Tip(100.0, -500.0);
    // The tip is a point in the play plane, so its second coordinate becomes world Z and the depth
    // goes into Y. Hold also sets the mode to Fighting, which is why the case's own mode has to be
    // written after this call.
    Boss->Hold(Case.Limb, Case.State, FVector(Tip.X + Case.Beyond, Case.Depth, Tip.Y), Case.StateTime);
    Boss->Limbs[Case.Limb].Scale = Case.HeadScale;
    Boss->HitCooldown = Case.HitCooldown;
    Boss->Mode = Case.Mode;

    // The whip's radius is 90: a paw (hit radius 150) is in reach at 240, a head (380) at 380 x its scale
    // + 90.
    const bool bHit = Boss->TryWhipHit(Tip, 90.f);
    EXPECT_EQ(bHit, Case.Damage > 0.f);
    // The boss starts at 100 health. A refused whip has Damage 0, so the same line proves that a
    // refusal costs nothing.
    EXPECT_FLOAT_EQ(Boss->Health, 100.f - Case.Damage);
    if (bHit)
    {
        EXPECT_FLOAT_EQ(Boss->Limbs[Case.Limb].Flash, 0.12f);
        EXPECT_FLOAT_EQ(Boss->HitCooldown, 0.15f);
        // Refused again until the cooldown has run out.
        EXPECT_FALSE(Boss->TryWhipHit(Tip, 90.f));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BossWhipped,
    ::testing::Values(
        FWhipCase{"a lingering paw at the edge of its reach", Paw, Linger, 0.f, 240.0, 0.0, 1.f, 0.f,
                  Fighting, 4.f},
        FWhipCase{"a lingering paw just out of reach", Paw, Linger, 0.f, 240.01, 0.0, 1.f, 0.f, Fighting,
                  0.f},
        FWhipCase{"a stunned paw takes double", Paw, ELimbState::Stunned, 0.f, 0.0, 0.0, 1.f, 0.f, Fighting,
                  8.f},
        FWhipCase{"a grabbing paw", Paw, ELimbState::Grab, 0.f, 0.0, 0.0, 1.f, 0.f, Fighting, 4.f},
        FWhipCase{"a paw just begun to retract", Paw, ELimbState::Retract, 0.14f, 0.0, 0.0, 1.f, 0.f,
                  Fighting, 4.f},
        FWhipCase{"a paw 0.15 s into its retract", Paw, ELimbState::Retract, 0.15f, 0.0, 0.0, 1.f, 0.f,
                  Fighting, 0.f},
        FWhipCase{"a telegraphing paw", Paw, ELimbState::Telegraph, 0.f, 0.0, 0.0, 1.f, 0.f, Fighting, 0.f},
        FWhipCase{"a striking paw", Paw, ELimbState::Strike, 0.f, 0.0, 0.0, 1.f, 0.f, Fighting, 0.f},
        FWhipCase{"a resting paw", Paw, ELimbState::Rest, 0.f, 0.0, 0.0, 1.f, 0.f, Fighting, 0.f},
        FWhipCase{"a paw 250 deep", Paw, Linger, 0.f, 0.0, -250.0, 1.f, 0.f, Fighting, 4.f},
        FWhipCase{"a paw 251 deep", Paw, Linger, 0.f, 0.0, -251.0, 1.f, 0.f, Fighting, 0.f},
        FWhipCase{"a head 600 deep", Head, Linger, 0.f, 0.0, -600.0, 1.f, 0.f, Fighting, 4.f},
        FWhipCase{"a head 601 deep", Head, Linger, 0.f, 0.0, -601.0, 1.f, 0.f, Fighting, 0.f},
        FWhipCase{"a half-size head at the edge of its reach", Head, Linger, 0.f, 280.0, 0.0, 0.5f, 0.f,
                  Fighting, 4.f},
        FWhipCase{"a half-size head just out of reach", Head, Linger, 0.f, 280.5, 0.0, 0.5f, 0.f, Fighting,
                  0.f},
        FWhipCase{"during the hit cooldown", Paw, Linger, 0.f, 0.0, 0.0, 1.f, 0.01f, Fighting, 0.f},
        FWhipCase{"a boss that is not fighting", Paw, Linger, 0.f, 0.0, 0.0, 1.f, 0.f,
                  EBossMode::PhaseTransition, 0.f}),
    FCaseName());

// Paw and bat both sit on the whip's tip, so only the order of the checks inside TryWhipHit
// decides which is hit. The test then removes the paw from play and follows the bat through a hit,
// a stunned hit and its death.
TEST(BossWhipped, ALimbInReachIsHitBeforeABatAndABatKeepsTheBossWhole)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    const FVector2D Tip(100.0, -500.0);
    Boss->Hold(Paw, Linger, FVector(Tip.X, 0.0, Tip.Y));
    Boss->SpawnMinion(Tip);
    ASSERT_TRUE(Boss->TryWhipHit(Tip, 90.f));
    EXPECT_FLOAT_EQ(Boss->Health, 96.f);
    // Still at its full 2: one whip strikes one target, even with a second in reach.
    EXPECT_EQ(Boss->Minions[0].HP, 2);

    // With the paw gone home, the bat takes the next whip: one hit point, a knock away from the hero.
    Boss->Limbs[Paw].State = ELimbState::Rest;
    // No frames run in this test, so the 0.15 s left by the first hit would never count down and
    // the next whip would be refused.
    Boss->HitCooldown = 0.f;
    ASSERT_TRUE(Boss->TryWhipHit(Tip, 90.f));
    // The reference stays good to the end of the test because no bat is added or removed after it,
    // and it shows each later change to the bat.
    const FBossMinion& Bat = Boss->Minions[0];
    EXPECT_FLOAT_EQ(Boss->Health, 96.f);
    EXPECT_EQ(Bat.HP, 1);
    EXPECT_EQ(Bat.State, EMinionState::Recover);
    EXPECT_FLOAT_EQ(Bat.StateDuration, 0.6f);
    EXPECT_FLOAT_EQ(Bat.Flash, 0.12f);
    // A hit on a bat blocks the next whip for 0.1 s, less than the 0.15 s after a hit on a limb.
    EXPECT_FLOAT_EQ(Boss->HitCooldown, 0.1f);
    // The bat hovers at the tip, so the direction from the hero to the tip is the direction from
    // the hero to the bat.
    const FVector2D Away = (Tip - Stage.Hero->Position).GetSafeNormal();
    EXPECT_NEAR(Bat.Velocity.X, 700.0 * Away.X, 1e-6);
    // The knock has a fixed upward part of 300 on top of the 700 along the line from the hero.
    EXPECT_NEAR(Bat.Velocity.Y, 700.0 * Away.Y + 300.0, 1e-6);

    // A stunned bat loses two hit points to one whip: this one dies.
    Boss->Minions[0].State = EMinionState::Stunned;
    Boss->HitCooldown = 0.f;
    Boss->Minions[0].HP = 2;
    ASSERT_TRUE(Boss->TryWhipHit(Tip, 90.f));
    // The stun doubles the loss: 2 - 2 = 0. The bat stays in the array as Dying for 0.35 s, so
    // whip code must go by its state and not by its presence.
    EXPECT_EQ(Bat.HP, 0);
    EXPECT_EQ(Bat.State, EMinionState::Dying);
    EXPECT_FLOAT_EQ(Bat.StateDuration, 0.35f);
    // A dying bat is no target.
    Boss->HitCooldown = 0.f;
    EXPECT_FALSE(Boss->TryWhipHit(Tip, 90.f));
}

namespace
{
struct FKickCase
{
    const char* Name;
    float Health;
    bool bLocked;
    // The size of the spin expected on a wheel that stood still before the slam; the direction is
    // not part of the case.
    float Kick;
};

void PrintTo(const FKickCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BossSlamKick : public ::testing::TestWithParam<FKickCase>
{
};
} // namespace

// With the wheel at rest beforehand, its whole angular velocity at the landing comes from the
// kick, so that can be compared directly.
TEST_P(BossSlamKick, AFinishedSlamShakesTheWheelAndKicksItsSpinByAnger)
{
    const FKickCase& Case = GetParam();
    // No hero: the slam aims at the wheel's centre and the wheel stands still until it lands.
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.Run(1);
    Boss->Mode = EBossMode::Fighting;
    Boss->Health = Case.Health;
    Stage.Wheel->bLocked = Case.bLocked;
    Boss->StartLimbAttack(Paw, ELimbAttack::Slam, FVector2D(0.0, 0.0), 0.3f, 1.f, 0);
    const FBossLimb& Limb = Boss->Limbs[Paw];
    ASSERT_TRUE(Stage.RunUntil([&] { return Limb.State == ELimbState::Linger; }));

    // Checked in every case, the locked one included: a locked wheel still shakes, it just does
    // not turn.
    EXPECT_FLOAT_EQ(Stage.Wheel->Shake, 20.f);
    EXPECT_FLOAT_EQ(FMath::Abs(Stage.Wheel->AngularVelocity), Case.Kick);
    // A miss with no repeat to come lingers 0.75 s.
    EXPECT_FLOAT_EQ(Limb.StateDuration, 0.75f);
}

// The kicks follow 0.8 x (1 + the share of health lost): 0.8 at full health, 0.8 x 1.5 = 1.2 at
// half, 0.8 x 1.75 = 1.4 at a quarter. A lock brings the kick to 0.
INSTANTIATE_TEST_SUITE_P(Cases, BossSlamKick,
                         ::testing::Values(FKickCase{"a calm boss", 100.f, false, 0.8f},
                                           FKickCase{"a boss at half health", 50.f, false, 1.2f},
                                           FKickCase{"a boss at a quarter", 25.f, false, 1.4f},
                                           FKickCase{"a locked wheel", 50.f, true, 0.f}),
                         FCaseName());

TEST(BossSlamKick, TheKickNeverSpinsTheWheelPastItsLimit)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.Run(1);
    Boss->Mode = EBossMode::Fighting;
    Boss->Health = 1.f;
    // At 1 health the kick would be about 0.8 x 1.99 = 1.59, well over this limit, so the result
    // can only be 1 if it is clamped.
    Stage.Wheel->MaxAngularSpeed = 1.f;
    Boss->StartLimbAttack(Paw, ELimbAttack::Slam, FVector2D(0.0, 0.0), 0.3f, 1.f, 0);
    ASSERT_TRUE(Stage.RunUntil([&] { return Boss->Limbs[Paw].State == ELimbState::Linger; }));
    EXPECT_FLOAT_EQ(FMath::Abs(Stage.Wheel->AngularVelocity), 1.f);
}

namespace
{
struct FSlamAimCase
{
    const char* Name;
    // Where the hero stands from 3/5 into the telegraph on.
    FVector2D HeroLate;
    bool bHits;
    // How long the paw stays down: 0.2 s after a hit and 0.75 s after a miss, which gives the
    // player more time to strike back.
    float Linger;
};

void PrintTo(const FSlamAimCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BossSlamAim : public ::testing::TestWithParam<FSlamAimCase>
{
};

const FVector2D HeroEarly(200.0, -755.0);
} // namespace

// The hero is moved by hand around the single frame on which the aim locks, to prove both that the
// last following frame still counts and that the next one no longer does.
TEST_P(BossSlamAim, ASlamFollowsTheHeroForThreeFifthsOfItsTelegraphThenCommits)
{
    const FSlamAimCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.StartWithHero();
    Boss->Mode = EBossMode::Fighting;
    AHamsterPawn* Hero = Stage.Hero;
    // A telegraph of 1 s is 64 frames; the aim follows the hero while less than 0.6 of it has passed, that
    // is for 38 frames (the boss reads the hero before the hero moves in a frame).
    Boss->StartLimbAttack(Paw, ELimbAttack::Slam, FVector2D(0.0, 0.0), 1.f, 1.f, 0);
    const FBossLimb& Limb = Boss->Limbs[Paw];
    // After 37 frames the next one is the last that follows: 38 / 64 = 0.594 is under 0.6, while
    // 39 / 64 = 0.609 is not. A change to the step or to the telegraph's length moves this number.
    Stage.Run(37);
    Hero->Position = HeroEarly;
    Stage.Run(1);
    EXPECT_EQ(Limb.Aim, HeroEarly);
    Hero->Position = Case.HeroLate;
    Stage.Run(1);
    EXPECT_EQ(Limb.Aim, HeroEarly);

    ASSERT_TRUE(Stage.RunUntil([&] { return Limb.State == ELimbState::Strike; }));
    // The committed aim becomes a world point in the play plane: X stays, the second coordinate
    // becomes Z and the depth is 0.
    EXPECT_EQ(Limb.StrikeTo, FVector(HeroEarly.X, 0.0, HeroEarly.Y));
    ASSERT_TRUE(Stage.RunUntil([&] { return Limb.State == ELimbState::Linger; }));
    EXPECT_EQ(Limb.Pos, Limb.StrikeTo);
    EXPECT_EQ(Limb.bHitLanded, Case.bHits);
    EXPECT_EQ(Hero->Hearts, Case.bHits ? 4 : 5);
    EXPECT_FLOAT_EQ(Limb.StateDuration, Case.Linger);
}

// The late position mirrors the early one, 400 to the side, far enough for the slam at the early
// place to miss.
INSTANTIATE_TEST_SUITE_P(Cases, BossSlamAim,
                         ::testing::Values(FSlamAimCase{"a hero who stays is hit", HeroEarly, true, 0.2f},
                                           FSlamAimCase{"a hero who moves late is missed",
                                                        FVector2D(-200.0, -755.0), false, 0.75f}),
                         FCaseName());

// Here the aim gives only the height, and the side of -1 makes the paw start on the left. Three
// repeats are requested so that going straight to Retract shows a sweep ignores them.
TEST(BossLimbs, ASweepCrossesTheWheelAtConstantSpeedAndNeverLingers)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.Run(1);
    Boss->Mode = EBossMode::Fighting;
    Boss->StartLimbAttack(Paw, ELimbAttack::Sweep, FVector2D(0.0, -300.0), 0.5f, -1.f, 3);
    const FBossLimb& Limb = Boss->Limbs[Paw];
    ASSERT_TRUE(Stage.RunUntil([&] { return Limb.State == ELimbState::Strike; }));
    // From 1150 left of the centre to 1150 right of it in 0.55 s.
    EXPECT_EQ(Limb.StrikeTo, FVector(1150.0, 0.0, -300.0));
    const FVector From = Limb.StrikeFrom;
    Stage.Run(16);
    // 16 frames are 0.25 s, or 0.4545 of the way; from -1150 that is about X = -104.5. The formula
    // holds only because the loop above stopped with the strike's clock still at 0.
    EXPECT_NEAR(Limb.Pos.X, From.X + (1150.0 - From.X) * (16.0 / 64.0 / 0.55), 1e-3);
    ASSERT_TRUE(Stage.RunUntil([&] { return Limb.State != ELimbState::Strike; }));
    EXPECT_EQ(Limb.State, ELimbState::Retract);
    EXPECT_FLOAT_EQ(Limb.StateDuration, 0.4f);
}

TEST(BossLimbs, ACombosRepeatsWindUpFasterAndAZeroLengthStateEndsAtOnce)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.Run(1);
    Boss->Mode = EBossMode::Fighting;
    Boss->StartLimbAttack(Paw, ELimbAttack::Slam, FVector2D(0.0, 0.0), 0.5f, 1.f, 1);
    // Not const, unlike in the other tests, because the second half overwrites the limb's state
    // and timers.
    FBossLimb& Limb = Boss->Limbs[Paw];
    ASSERT_TRUE(Stage.RunUntil([&] { return Limb.State == ELimbState::Linger; }));
    // A repeat follows: the miss lingers only 0.25 s, then winds up again in 0.6 x 0.5 s.
    EXPECT_FLOAT_EQ(Limb.StateDuration, 0.25f);
    ASSERT_TRUE(Stage.RunUntil([&] { return Limb.State != ELimbState::Linger; }));
    EXPECT_EQ(Limb.State, ELimbState::Telegraph);
    EXPECT_FLOAT_EQ(Limb.StateDuration, 0.3f);
    // The count is spent when the repeat winds up, not when it lands, so 0 here means that this
    // slam is the last.
    EXPECT_EQ(Limb.RepeatCount, 0);

    // A state of no length is over on its first tick, without a NaN anywhere.
    Limb.State = ELimbState::Linger;
    Limb.StateDuration = 0.f;
    Limb.StateTime = 0.f;
    // A frame of zero time on top of a zero duration makes the progress 0 / 0, the one case that
    // would give a NaN if the division were not guarded.
    Stage.Tick(1, 0.f);
    EXPECT_EQ(Limb.State, ELimbState::Retract);
    EXPECT_TRUE(IsFinite(Limb.Pos));
    // The shown transform is checked as well, since a NaN could enter through the rotation or
    // scale while the position stays finite.
    EXPECT_TRUE(IsFinite(Limb.Root->GetComponentTransform()));
}

TEST(BossLimbs, ALimbWithoutAPivotIsUpdatedButNotShown)
{
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    FBossLimb Bare;
    Bare.RestOffset = FVector(0.0, -500.0, 0.0);
    // The index is kept because this limb comes after the two the boss built. Adding to the array
    // may move its elements, so references to limbs should be taken after this call.
    const int32 Index = Boss->AddLimb(Bare);
    Boss->Mode = EBossMode::Fighting;
    Boss->StartLimbAttack(Index, ELimbAttack::Slam, FVector2D(0.0, 0.0), 0.1f, 1.f, 0);
    // 30 frames are 0.47 s: enough for the 0.1 s telegraph and the strike, yet short of the end of
    // the 0.75 s a missed slam lingers.
    Stage.Run(30);
    EXPECT_EQ(Boss->Limbs[Index].State, ELimbState::Linger);
}

namespace
{
// Names a situation for the switch in the test to build, because the cases need different calls
// and not just different numbers.
enum class EThreat : uint8
{
    Nothing,
    TelegraphJustBegun,
    TelegraphHalfway,
    Striking,
    BatHalfwayThroughWindup,
    BeamAimingAThird,
    BeamSweeping,
    TelegraphNotFighting
};

struct FThreatCase
{
    const char* Name;
    EThreat Setup;
    float Threat;
};

void PrintTo(const FThreatCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class BossThreat : public ::testing::TestWithParam<FThreatCase>
{
};
} // namespace

// The level is read straight after the setup with no frame in between, so the timers written below
// are exactly the ones it is worked out from.
TEST_P(BossThreat, RisesWithTheNearestWindUp)
{
    const FThreatCase& Case = GetParam();
    FBossStage Stage;
    ATestBoss* Boss = Stage.AddBoss<ATestBoss>();
    Stage.Run(1);
    Boss->Mode = EBossMode::Fighting;
    FBossLimb& Limb = Boss->Limbs[Paw];
    switch (Case.Setup)
    {
    case EThreat::Nothing:
        break;
    case EThreat::TelegraphJustBegun:
        Boss->StartLimbAttack(Paw, ELimbAttack::Slam, FVector2D(0.0, 0.0), 1.f, 1.f, 0);
        break;
    case EThreat::TelegraphHalfway:
    case EThreat::TelegraphNotFighting:
        Boss->StartLimbAttack(Paw, ELimbAttack::Slam, FVector2D(0.0, 0.0), 1.f, 1.f, 0);
        // Half of the 1 s telegraph, giving 0.5. The case outside a fight shares this setup so
        // that only the mode can explain its 0.
        Limb.StateTime = 0.5f;
        Boss->Mode = Case.Setup == EThreat::TelegraphNotFighting ? EBossMode::PhaseTransition : Boss->Mode;
        break;
    case EThreat::Striking:
        Limb.State = ELimbState::Strike;
        break;
    case EThreat::BatHalfwayThroughWindup:
        Boss->SpawnMinion(FVector2D(0.0, 0.0));
        Boss->Minions[0].State = EMinionState::Windup;
        Boss->Minions[0].StateDuration = 0.45f;
        // Half of 0.45 s. The expected 0.35 is 0.7 x 0.5: a bat's wind-up counts for less than a
        // limb's.
        Boss->Minions[0].StateTime = 0.225f;
        break;
    case EThreat::BeamAimingAThird:
    case EThreat::BeamSweeping:
        Boss->FireLaser(Head, FVector::ZeroVector, FVector2D(0.0, 0.0), FVector2D(1.0, 0.0), 0.6f, 0.75f);
        // The beam aims for 0.6 s, so 0.2 is a third of the aim, while 0.7 lies past it and the
        // warning is over.
        Boss->Lasers[0].Timer = Case.Setup == EThreat::BeamSweeping ? 0.7f : 0.2f;
        break;
    }
    EXPECT_NEAR(Boss->GetThreatLevel(), Case.Threat, 1e-6);
}

// A telegraph at time 0 already gives 0.01, which tells it apart from nothing coming. Once a limb
// strikes or a beam sweeps the level falls back to 0, because it measures warnings and not the
// blows.
INSTANTIATE_TEST_SUITE_P(
    Cases, BossThreat,
    ::testing::Values(FThreatCase{"nothing coming", EThreat::Nothing, 0.f},
                      FThreatCase{"a telegraph just begun", EThreat::TelegraphJustBegun, 0.01f},
                      FThreatCase{"a telegraph halfway", EThreat::TelegraphHalfway, 0.5f},
                      FThreatCase{"a striking limb", EThreat::Striking, 0.f},
                      FThreatCase{"a bat halfway through its wind-up", EThreat::BatHalfwayThroughWindup,
                                  0.35f},
                      FThreatCase{"a beam a third through its aim", EThreat::BeamAimingAThird, 1.f / 3.f},
                      FThreatCase{"a sweeping beam", EThreat::BeamSweeping, 0.f},
                      FThreatCase{"a boss that is not fighting", EThreat::TelegraphNotFighting, 0.f}),
    FCaseName());
