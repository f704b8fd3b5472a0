// hom::HOMInventory: the items a profile holds, with quantities and uses, in the order first
// added; saved inside its profile's chunk. The slots that show it on screen are set up by
// whoever shows the inventory (none here yet).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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
    bool Has(const std::string& name, bool needs_units) const;
    HOMInventoryEntry* Find(const std::string& name);
    // Clears the arriving flag (shows the entry) when `arrived` is true, else sets it.
    void SetArrived(const std::string& name, bool arrived);
    bool ReturnFromCursor(const std::string& name);
    void Clear();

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
};

}  // namespace hom
