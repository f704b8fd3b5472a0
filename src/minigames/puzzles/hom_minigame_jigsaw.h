// "jigsaw": the pieces (room items named by the ItemList) are scattered over the waypoints of the
// layout; the player drags each back to where the room file put it, turning it upright with the
// right button when RotateAngles allows turns. A piece dropped within 10 pixels of home in the
// upright orientation snaps there and stays. A room that kept a half-solved jigsaw comes back as
// it was left unless AlwaysReshuffle.
#pragma once

#include <memory>
#include <vector>

#include "core/counter.h"
#include "core/math_types.h"
#include "minigames/base/hom_minigame_base.h"

namespace hom {

enum { KIND_JIGSAW = 6 };

struct HOMJigsawPiece {
    HOMItem* item = nullptr;
    const HOMItemListEntry* entry = nullptr;
    math::Vec2 home;
    int correct_rotation = 0;
    int rotation = 0;
    int home_layer = 0;
    bool placed = false;
};

class HOMJigsawMinigame : public HOMMinigame {
public:
    explicit HOMJigsawMinigame(HOMRoom* room);
    ~HOMJigsawMinigame() override;

    void SetData(const HOM_MINIGAME_DATA* record) override;
    void Setup() override;
    void Close() override;
    void Update(float seconds) override;
    bool IsSolved() override;
    void RefreshList() override;
    void Skip() override;
    int OnItemClick(HOMItemEvent& event) override;
    void OnEmptyClick() override;
    void OnClickOutside() override;
    void OnRightClick(const math::Vec2& point) override;

    virtual bool CanPick(const HOMJigsawPiece& piece) const { return !piece.placed; }
    // Upright and within 10 pixels of home in each axis (strictly).
    virtual bool IsPieceCorrect(const HOMJigsawPiece& piece) const;
    virtual void CreatePieces();
    virtual void UpdatePiece(HOMJigsawPiece& piece);
    // Brings the item's rotation onto the nearest allowed step; the step's index.
    int SnapRotation(HOMJigsawPiece& piece);

    const std::vector<std::unique_ptr<HOMJigsawPiece>>& GetPieces() const { return pieces_; }
    HOMJigsawPiece* FindPiece(const HOMItem* item) const;
    HOMJigsawPiece* GetDragged() const { return dragged_; }
    bool IsFinishing() const { return finishing_; }

private:
    void Scatter();
    void ClearDrag();

    std::vector<std::unique_ptr<HOMJigsawPiece>> pieces_;
    HOMJigsawPiece* dragged_ = nullptr;
    HOMJigsawPiece* hovered_ = nullptr;
    int highest_layer_ = -9999;
    int lowest_layer_ = 9999;
    math::Vec2 grab_;
    math::Counter win_delay_{2.0f};
    bool finishing_ = false;
    int rotate_angles_ = -1;
    bool darken_incorrect_ = false;
    bool custom_correct_sprite_ = false;
    bool always_reshuffle_ = false;
};

}  // namespace hom
