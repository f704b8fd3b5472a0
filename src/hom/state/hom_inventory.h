// hom::HOMInventory: the items a profile holds, with quantities and uses, in the order first
// added; saved inside its profile's chunk. Whoever shows the inventory hands it a panel with
// the slot widgets "inv_slot<i>", "inv_slot<i>_quantity", "inv_slot<i>_icon" and the paging
// arrows "inv_left_arrow" / "inv_right_arrow"; without one it has no slots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/math_types.h"

namespace ui {
class UIWidget;
}
namespace util {
class AbstractFile;
}
namespace vfs {
class FileData;
}

namespace hom {

struct HOM_ITEM_DATA;
class HOMItemTable;

struct HOMInventoryEntry {
    const HOM_ITEM_DATA* item = nullptr;  // may be null for an item the table does not know
    std::string name;                     // the item's name, also without a record
    int32_t quantity = 0;                 // an entry with quantity 0 stays in the list
    int32_t uses = 0;                     // uses of the current unit, for ReuseQuantity
    bool arriving = false;                // still flying in: not shown yet
    bool on_cursor = false;               // carried as the held item
};

struct HOMInventorySlot {
    HOMInventoryEntry* entry = nullptr;  // not owned
    ui::UIWidget* slot = nullptr;
    ui::UIWidget* quantity = nullptr;
    ui::UIWidget* icon = nullptr;
};

class HOMInventory {
public:
    static constexpr uint32_t kChunkTag = 0x494E5601;
    static constexpr unsigned kEntrySize = 258;
    static constexpr const char* kUnknownItem = "_UNKNOWN_ITEM";

    // `items`: the items table names resolve against (null: GetItemTable()).
    explicit HOMInventory(const HOMItemTable* items = nullptr);
    virtual ~HOMInventory();
    HOMInventory(const HOMInventory&) = delete;
    HOMInventory& operator=(const HOMInventory&) = delete;

    // One more unit of `name`: false (logged) when its entry holds MaxQuantity already.
    bool Add(const std::string& name, bool show_now);
    // Uses one unit (or all): true when the entry is now empty. A missing entry gives false, an
    // empty one true; with ReuseQuantity above 1 only every ReuseQuantity-th use spends a unit.
    bool Use(const std::string& name, bool all);
    // Empties the entry whatever its reuse count (a thing taken away, not used); false when
    // there is no such entry.
    bool Remove(const std::string& name);
    bool Has(const std::string& name, bool needs_units) const;
    HOMInventoryEntry* Find(const std::string& name);
    // No entry yet, or its quantity is below its item's MaxQuantity.
    bool CanAdd(const std::string& name);
    // Clears the arriving flag (shows the entry) when `arrived` is true, else sets it.
    void SetArrived(const std::string& name, bool arrived);
    bool ReturnFromCursor(const std::string& name);
    // Drops every entry; the slots stay (emptied) unless `free_slots`.
    void Clear(bool free_slots = false);

    // The slots of `panel` (null: no slots), wired to its paging arrows; then Refresh.
    virtual void SetWidgets(ui::UIWidget* panel, int slot_count);
    // Shows the entries from the first shown one on (empty ones take no slot).
    void Refresh();
    // The entry shown (not arriving, not held) in the slot under the point.
    HOMInventoryEntry* HitTest(const math::Vec2& point) const;
    // The slot showing `entry` (its centre with `centre`); false when none shows it.
    bool GetSlotPosition(math::Vec2& out, const HOMInventoryEntry* entry, bool centre) const;
    // Paging: one entry back / forward while there is more to show.
    void PageLeft();
    void PageRight();
    int GetFirstShown() const { return first_shown_; }

    // Tag, count, then per entry the name (250 bytes; "_UNKNOWN_ITEM" without a record),
    // quantity and uses; false at the first failed write.
    virtual bool Save(util::AbstractFile& out);
    // Replaces the entries with the chunk's; entries whose item the table does not know are
    // dropped. False on a wrong tag or a short chunk, keeping what was read.
    virtual bool Load(vfs::FileData& in);

    const std::vector<std::unique_ptr<HOMInventoryEntry>>& GetEntries() const { return entries_; }

private:
    const HOMItemTable& Items() const;

    const HOMItemTable* items_;
    std::vector<std::unique_ptr<HOMInventoryEntry>> entries_;
    std::vector<HOMInventorySlot> slots_;
    int first_shown_ = 0;
    ui::UIWidget* left_arrow_ = nullptr;
    ui::UIWidget* right_arrow_ = nullptr;
};

}  // namespace hom
