/*
 * Pins down how a class is represented as a StateType value: equality by exact class, which owner
 * it is a state of, and the name it reports. Each test also covers the empty value, which must
 * compare, answer and print without a class behind it.
 */
#include "game/Core/Fsm/FsmTestStates.h"

#include <gtest/gtest.h>

using namespace Tests::Fsm;
using Core::Fsm::StateType;

TEST(StateType, ComparesByClass)
{
    EXPECT_EQ(StateType::Of<StateA>(), StateType::Of<const StateA&>());
    EXPECT_FALSE(StateType::Of<StateA>() == StateType::Of<SubStateA>());
    EXPECT_EQ(StateType {}, StateType(nullptr));
    EXPECT_FALSE(StateType {});
    // A class that is no state still gives a non-empty type; only IsStateOf turns it down.
    EXPECT_TRUE(StateType::Of<NotAState>());
}

TEST(StateType, KnowsWhichOwnersItIsAStateOf)
{
    EXPECT_TRUE(StateType::Of<StateA>().IsStateOf<Owner>());
    EXPECT_TRUE(StateType::Of<SubStateA>().IsStateOf<Owner>());
    EXPECT_TRUE(StateType::Of<Core::Fsm::FsmState<Owner>>().IsStateOf<Owner>());
    EXPECT_FALSE(StateType::Of<StateA>().IsStateOf<OtherOwner>());
    EXPECT_FALSE(StateType::Of<OtherOwnerState>().IsStateOf<Owner>());
    EXPECT_FALSE(StateType::Of<NotAState>().IsStateOf<Owner>());
    EXPECT_FALSE(StateType {}.IsStateOf<Owner>());
}

TEST(StateType, NamesADeclaredStateByItsDeclarationAndAnyOtherClassByItsDottedName)
{
    EXPECT_EQ(StateType::Of<SubStateA>().FullName(), "Tests.Fsm.SubStateA");
    // StateA's declaration is inherited here but must not be used as the name.
    EXPECT_EQ(StateType::Of<UndeclaredSubStateA>().FullName(), "Tests.Fsm.UndeclaredSubStateA");
    EXPECT_EQ(StateType::Of<NotAState>().FullName(), "Tests.Fsm.NotAState");
    EXPECT_EQ(StateType {}.FullName(), "");
}
