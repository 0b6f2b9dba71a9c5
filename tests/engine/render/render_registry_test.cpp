// The list of enabled renderers keeps the order they were enabled in while
// renderers come and go in any number, and copies join it on their own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../scene_fixture.h"
#include "engine/geometry/mesh_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_list.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;

class RenderRegistry : public enginetest::EngineTest {
 protected:
  MeshRenderer* Add(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<MeshRenderer>(cube, material);
    return r;
  }
  static std::vector<std::string> Names() {
    std::vector<std::string> out;
    for (const MeshRenderer* r : MeshRenderer::allRenderers()) out.push_back(r ? r->name() : "(none)");
    return out;
  }

  engine::MeshHandle cube = engine::SharedMesh::Create(engine::MeshBuilder::Box({1, 1, 1}), "cube");
  std::shared_ptr<engine::Material> material = engine::Material::Create("m");
};

TEST_F(RenderRegistry, OrderSurvivesRemovalsOfAnyShare) {
  // Removing few (holes kept) or most (holes squeezed out at once).
  for (int removed : {1, 3, 7}) {
    SCOPED_TRACE(removed);
    engine::Engine::Reset();
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 8; ++i) all.push_back(Add("r" + std::to_string(i)));
    std::vector<std::string> expected;
    for (int i = 0; i < 8; ++i) {
      if (i < removed) {
        if (i % 2) {
          engine::Object::DestroyImmediate(all[i]->gameObject());
        } else {
          all[i]->SetEnabled(false);
        }
      } else {
        expected.push_back("r" + std::to_string(i));
      }
    }
    // Enabled again: back at the end.
    if (removed > 2) {
      all[2]->SetEnabled(true);
      expected.push_back("r2");
    }
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(engine::RenderList::Build(nullptr).items.size(), expected.size());
  }
}

TEST_F(RenderRegistry, ACopyOfAListedRendererIsListedItself) {
  MeshRenderer* original = Add("a");
  GameObject* copy = engine::Object::Instantiate(*original->gameObject());
  copy->SetName("b");
  EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
  engine::Object::DestroyImmediate(original->gameObject());
  EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
}

}  // namespace
