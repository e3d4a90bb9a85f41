/*
 * Checks the life of a BaseSinglton: the first access creates a named object and runs Init once,
 * later accesses return the same instance, and a destroyed or failed one is replaced on the next
 * access.
 */
#include "core/foundation/BaseSinglton.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::testing::TestRuntime;

// Global like the game's own singletons, so its object name is the plain class name.
class SingletonProbe : public BaseSinglton<SingletonProbe>
{
public:
    // These are static and outlive a runtime, so both tests set them before the first access.
    static inline int inits = 0;
    static inline bool failInit = false;
    void Init() override
    {
        ++inits;
        if (failInit)
            throw std::runtime_error("init failed");
    }
};

TEST(BaseSinglton, CreatedOnceNamedAndRemadeAfterDestruction)
{
    TestRuntime rt;
    SingletonProbe::inits = 0;
    SingletonProbe::failInit = false;
    SingletonProbe* first = SingletonProbe::Instance();
    EXPECT_EQ(SingletonProbe::Instance(), first);
    EXPECT_EQ(first->gameObject().name, "(Singlton)SingletonProbe");
    EXPECT_EQ(SingletonProbe::inits, 1);

    // The step lets the destruction be carried out before the singleton is asked for again.
    engine::Destroy(&first->gameObject());
    rt.Step();
    SingletonProbe* second = SingletonProbe::Instance();
    EXPECT_NE(second, nullptr);
    EXPECT_EQ(SingletonProbe::inits, 2);
}

TEST(BaseSinglton, FailedInitLeavesNoHalfBuiltInstance)
{
    TestRuntime rt;
    SingletonProbe::inits = 0;
    SingletonProbe::failInit = true;
    EXPECT_THROW(SingletonProbe::Instance(), std::runtime_error);
    SingletonProbe::failInit = false;
    SingletonProbe* fresh = SingletonProbe::Instance();
    EXPECT_EQ(SingletonProbe::inits, 2) << "the next access builds a new one";
    // Stepping once more shows that clearing away the failed object does not take the new instance
    // with it.
    rt.Step();
    EXPECT_EQ(SingletonProbe::Instance(), fresh);
}
