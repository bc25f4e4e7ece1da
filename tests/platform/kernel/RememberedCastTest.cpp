/*
 * Checks that a remembered cast from Base gives the same pointer as dynamic_cast, whatever was
 * asked before. The three casters live through the whole test, so an answer kept from one object
 * is still there when the next arrives. The table puts repeated types, changed types, null and the
 * two Base parts of one object side by side.
 */
#include <RememberedCast.h>

#include <gtest/gtest.h>

#include <iterator>

namespace
{
struct Base
{
    virtual ~Base() = default;
    int m_base = 0;
};
struct Left : Base
{
    int m_left = 1;
};
struct Right : Base
{
    int m_right = 2;
};
// Two Base parts at different places: the answer depends on which one is given.
struct Both : Left, Right
{
    int m_both = 3;
};
struct Other : Base
{
};

// Casts from Base in changing orders, each answer checked against dynamic_cast.
TEST(RememberedCast, AnswersAsDynamicCastWhateverCameBefore)
{
    Both both;
    Left left;
    Right right;
    Other other;
    // A Both holds two Base parts, so its address must go through Left or Right first; a direct
    // conversion to Base would be ambiguous.
    Base* const objects[] = {static_cast<Left*>(&both),
                             static_cast<Right*>(&both),
                             &left,
                             &left,
                             &right,
                             &other,
                             static_cast<Right*>(&both),
                             static_cast<Right*>(&both),
                             nullptr,
                             &other,
                             static_cast<Left*>(&both)};
    frkernel::RememberedCast<Left> toLeft;
    frkernel::RememberedCast<Right> toRight;
    frkernel::RememberedCast<const Both> toBoth;
    for (int round = 0; round < 2; ++round)
        for (std::size_t i = 0; i < std::size(objects); ++i)
        {
            // The second round runs backwards, from objects[10] to objects[0], so each entry
            // follows a different neighbour.
            Base* const object = objects[round == 0 ? i : std::size(objects) - 1 - i];
            EXPECT_EQ(toLeft(object), dynamic_cast<Left*>(object)) << i;
            EXPECT_EQ(toRight(object), dynamic_cast<Right*>(object)) << i;
            const Base* const constant = object;
            EXPECT_EQ(toBoth(constant), dynamic_cast<const Both*>(constant)) << i;
        }
}
} // namespace
