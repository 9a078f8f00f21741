/*
 * Checks scene changes through the engine's scene manager: A and B each create one marker object,
 * so finding inA or inB tells which scene is loaded. LoadImmediately acts at once, while LoadScene
 * and LoadSceneAsync swap scenes only as a frame runs.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"

using namespace engine;

class SceneTest : public EngineTest {
protected:
    SceneTest() {
        engine.scenes().Register("A", [] { GameObject::Create("inA"); });
        engine.scenes().Register("B", [] { GameObject::Create("inB"); });
    }
};

TEST_F(SceneTest, LoadReplacesSceneButKeepsPersistentObjects) {
    engine.scenes().LoadImmediately("A");
    GameObject* keeper = GameObject::Create("keeper");
    // The keeper is made while A is active, so this call is what spares it when A is replaced.
    GameObject::DontDestroyOnLoad(keeper);
    engine.scenes().LoadScene("B");
    EXPECT_NE(GameObject::Find("inA"), nullptr);  // not before the end of the frame
    Frames(1);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    EXPECT_EQ(engine.scenes().GetActiveScene()->name, "B");
}

TEST_F(SceneTest, AsyncLoadHeldBackUntilActivationAllowed) {
    engine.scenes().LoadImmediately("A");
    auto op = engine.scenes().LoadSceneAsync("B");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    Frames(10);
    // Progress stops at 0.9 while activation is held back; ten frames bring it no further, and A
    // stays loaded.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_NE(GameObject::Find("inA"), nullptr);
    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(GameObject::Find("inA"), nullptr);
    EXPECT_NE(GameObject::Find("inB"), nullptr);
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithoutChange) {
    engine.scenes().LoadImmediately("A");
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    Frames(1);
    EXPECT_EQ(engine.scenes().GetActiveScene()->name, "A");
}
