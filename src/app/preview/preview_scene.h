#pragma once
// The preview as an engine scene: camera, light, the tower's layers and
// segments, pole, ball and splats are GameObjects with MeshRenderers, moved
// each frame by PreviewController from its PreviewTower; the interface is
// engine widgets; particles go into the renderer's frame extras. It needs
// no data, network or profile, so tests and the frame benchmark draw it, and
// the window falls back to it when the game scene cannot be built. It reads
// the pointer from engine::Input, as the game does.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/preview/preview_hud.h"
#include "app/preview/preview_tower.h"
#include "app/render/frame_desc.h"
#include "engine/audio/audio_source.h"
#include "engine/render/material.h"
#include "engine/render/shared_mesh.h"
#include "engine/scene/component.h"

namespace ringfall::app {

inline constexpr const char* kPreviewSceneName = "DesktopPreview";

// What the preview reads and writes outside the scene; owned by the window loop.
struct PreviewContext {
  FrameExtras* extras = nullptr;
  uint32_t seed = 1;
  int lookIndex = 0;
};

// Registers the scene; `context` must outlive every load of it.
void RegisterPreviewScene(PreviewContext& context);

class PreviewController final : public engine::Component {
 public:
  explicit PreviewController(PreviewContext& context);

  bool paused() const { return paused_; }
  const PreviewTower& tower() const { return tower_; }

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct SegmentView {
    engine::GameObject* object;
    int layer;
    int index;
  };
  void BuildObjects();
  void SyncObjects();
  PointerSample Pointer() const;

  PreviewContext& context_;
  PreviewTower tower_;
  int builtGeneration_ = -1;
  bool paused_ = false;
  int backHandle_ = 0, focusHandle_ = 0;
  engine::MeshHandle segmentMesh_, finishMesh_, poleMesh_, ballMesh_, splatMesh_;
  std::shared_ptr<engine::Material> safe_, deadly_, finish_, pole_, ball_, splat_;
  std::vector<std::shared_ptr<engine::Material>> breaking_;  // per layer, made when it breaks
  engine::AudioSource* sound_ = nullptr;
  engine::GameObject* camera_ = nullptr;
  engine::GameObject* towerRoot_ = nullptr;
  engine::GameObject* poleObject_ = nullptr;
  engine::GameObject* ballObject_ = nullptr;
  std::vector<engine::GameObject*> layerObjects_;
  std::vector<SegmentView> segments_;
  std::vector<engine::GameObject*> splatObjects_;
  PreviewHud hud_;
};

}  // namespace ringfall::app
