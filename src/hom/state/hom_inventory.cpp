#include "hom/state/hom_inventory.h"

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/hom_item_data.h"
#include "hom/state/hom_chunk.h"

namespace hom {

HOMInventory::HOMInventory(const HOMItemTable* items) : items_(items) {}
HOMInventory::~HOMInventory() = default;

const HOMItemTable& HOMInventory::Items() const { return items_ ? *items_ : GetItemTable(); }

HOMInventoryEntry* HOMInventory::Find(const std::string& name) {
    for (auto& entry : entries_)
        if (SameName(entry->name, name)) return entry.get();
    return nullptr;
}

bool HOMInventory::Has(const std::string& name, bool needs_units) const {
    for (const auto& entry : entries_)
        if (SameName(entry->name, name)) return !needs_units || entry->quantity > 0;
    return false;
}

bool HOMInventory::Add(const std::string& name, bool show_now) {
    HOMInventoryEntry* entry = Find(name);
    if (entry && entry->item) {
        if (entry->quantity >= entry->item->MaxQuantity) {
            VT_LOG(MSG_ERROR, "Unable to add new Item " << name << ". Already full!");
            return false;
        }
        ++entry->quantity;
        return true;
    }
    auto added = std::make_unique<HOMInventoryEntry>();
    added->item = Items().Find(name);
    added->name = added->item ? added->item->Name : name;
    added->quantity = 1;
    added->arriving = !show_now;
    entries_.push_back(std::move(added));
    return true;
}

bool HOMInventory::Use(const std::string& name, bool all) {
    HOMInventoryEntry* entry = Find(name);
    if (!entry) return false;
    if (entry->quantity < 1) return true;
    if (entry->item && entry->item->ReuseQuantity > 1) {
        if (++entry->uses < entry->item->ReuseQuantity) return false;
        entry->uses = 0;
    }
    entry->quantity = all ? 0 : entry->quantity - 1;
    return entry->quantity < 1;
}

void HOMInventory::SetArrived(const std::string& name, bool arrived) {
    HOMInventoryEntry* entry = Find(name);
    if (entry && entry->arriving == arrived) entry->arriving = !arrived;
}

bool HOMInventory::ReturnFromCursor(const std::string& name) {
    HOMInventoryEntry* entry = Find(name);
    if (!entry) return false;
    entry->on_cursor = false;
    return true;
}

void HOMInventory::Clear() { entries_.clear(); }

bool HOMInventory::Save(util::AbstractFile& out) {
    if (!WriteChunkU32(out, kChunkTag) || !WriteChunkU32(out, uint32_t(entries_.size())))
        return false;
    for (const auto& entry : entries_) {
        if (!WriteChunkText(out, entry->item ? entry->item->Name : kUnknownItem) ||
            !WriteChunkU32(out, uint32_t(entry->quantity)) ||
            !WriteChunkU32(out, uint32_t(entry->uses)))
            return false;
    }
    return true;
}

bool HOMInventory::Load(vfs::FileData& in) {
    if (!ReadChunkTag(in, kChunkTag)) return false;
    Clear();
    uint32_t count = 0;
    if (!ReadChunkU32(in, &count)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        std::string name;
        int32_t quantity = 0, uses = 0;
        if (!ReadChunkText(in, &name) || !ReadChunkI32(in, &quantity) || !ReadChunkI32(in, &uses))
            return false;
        const HOM_ITEM_DATA* item = Items().Find(name);
        if (!item) continue;
        auto entry = std::make_unique<HOMInventoryEntry>();
        entry->item = item;
        entry->name = item->Name;
        entry->quantity = quantity;
        entry->uses = uses;
        entries_.push_back(std::move(entry));
    }
    return true;
}

}  // namespace hom
