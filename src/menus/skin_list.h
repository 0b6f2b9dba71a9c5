#pragma once
// The skin list panel (SkinList, one SkinCell per skin table row), the
// equip path, and the ball's skin models: SkinModelList shows the model of
// the equipped skin at scene start, ShownSkinModel remembers the shown model
// across scene loads.

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "menus/skin_catalog.h"

namespace ringfall::menus {

class SkinCell : public engine::Cloneable<SkinCell> {
 public:
  int id = -1;
  bool open = false;
  bool active = false;  // owned
  int type = 0, now = 0, need = 0;
  std::string description;
  engine::Ref<engine::GameObject> icon, nameLabel, desc, choose, selected, background, progressBar, process;
  std::vector<engine::Ref<engine::GameObject>> notGetList;

  void Apply(const ringfall::menus::SkinCellModel& model);
};

class SkinList : public engine::Cloneable<SkinList> {
 public:
  engine::Ref<engine::GameObject> itemList;
  std::string itemCell = "SkinCell";
  bool isChange = false;
  engine::Ref<engine::GameObject> copyLast;

  void Start() override;
  void OnEnable() override;
  void UpdateCells(bool notify);
  void OnCellTapped(SkinCell* cell);
  void SetSkin(int id);
  int GetSkin() const;
  void CheckSkin();
  // The claim button: enabled only with a skin to claim, else it names the reason.
  void RefreshClaimButton();
  std::vector<SkinCell*> cells() const;

 private:
  bool hasStartedOnce_ = false;
};

// Forwards a tapped cell to the list on "backgroundSkin".
struct SkinTap {
  static void OnClickSkin(engine::GameObject* tapped);
};

// The holder "NowSkinIndex" (kept across scene loads): the shown model.
class ShownSkinModel : public engine::Cloneable<ShownSkinModel> {
 public:
  int index = 0;
  // The holder, created with `initial` when missing.
  static ShownSkinModel* Get(int initial);
  // The holder while it is there (it is kept across scene loads).
  static ShownSkinModel* Current();

 private:
  static inline engine::Ref<ShownSkinModel> current_;
};

// On "SkinsList" beside SkinsListInfo: shows the equipped skin's model when
// the scene starts, and serves the profile's model switch.
class SkinModelList : public engine::Cloneable<SkinModelList> {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // Shows model `id` (hiding the one shown) and hands its effects to the
  // ball; false when there is no such model.
  bool ShowModel(int id);
  // The scene's models while they are up.
  static SkinModelList* Current();

 private:
  static inline engine::Ref<SkinModelList> current_;
};

}  // namespace ringfall::menus
