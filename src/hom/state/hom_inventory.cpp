/*
 * Keeps a list of item entries and mirrors it into a row of slot widgets. Changes go to the
 * entries first; Refresh then lays the entries that have units left onto the slots, from
 * first_shown_ on, and HitTest and GetSlotPosition read that layout back. Use, Remove and Load
 * change entries without redrawing, so the slots follow at the next Refresh. Slots point at
 * entries they do not own, so an entry may only be destroyed once no slot refers to it.
 */
#include "hom/state/hom_inventory.h"

#include "core/file_io.h"
#include "core/log.h"
#include "core/vfs.h"
#include "hom/data/hom_item_data.h"
#include "hom/state/hom_chunk.h"
#include "uikit/ui_widget.h"

namespace hom {

HOMInventory::HOMInventory(const HOMItemTable* items) : items_(items) {}
// Called from a destructor, this runs the class's own SetWidgets, not a subclass's override.
HOMInventory::~HOMInventory() { SetWidgets(nullptr, 0); }

const HOMItemTable& HOMInventory::Items() const { return items_ ? *items_ : GetItemTable(); }

HOMInventoryEntry* HOMInventory::Find(const std::string& name) {
    for (auto& entry : entries_)
        if (SameName(entry->name, name)) return entry.get();
    return nullptr;
}

bool HOMInventory::CanAdd(const std::string& name) {
    const HOMInventoryEntry* entry = Find(name);
    return !entry || !entry->item || entry->quantity < entry->item->MaxQuantity;
}

bool HOMInventory::Has(const std::string& name, bool needs_units) const {
    for (const auto& entry : entries_)
        if (SameName(entry->name, name)) return !needs_units || entry->quantity > 0;
    return false;
}

bool HOMInventory::Add(const std::string& name, bool show_now) {
    HOMInventoryEntry* entry = Find(name);
    // An emptied entry is found here too: its quantity goes from 0 back to 1 and it keeps its old
    // place in the list.
    if (entry && entry->item) {
        if (entry->quantity >= entry->item->MaxQuantity) {
            VT_LOG(MSG_ERROR, "Unable to add new Item " << name << ". Already full!");
            return false;
        }
        ++entry->quantity;
        Refresh();
        return true;
    }
    auto added = std::make_unique<HOMInventoryEntry>();
    added->item = Items().Find(name);
    // A known item takes the table's spelling of the name, whatever the caller passed.
    added->name = added->item ? added->item->Name : name;
    added->quantity = 1;
    added->arriving = !show_now;
    entries_.push_back(std::move(added));
    Refresh();
    return true;
}

bool HOMInventory::Use(const std::string& name, bool all) {
    HOMInventoryEntry* entry = Find(name);
    if (!entry) return false;
    if (entry->quantity < 1) return true;
    // With ReuseQuantity 3 the first two uses raise the counter to 1 and 2 and return false; the
    // third resets it to 0 and goes on to spend a unit.
    if (entry->item && entry->item->ReuseQuantity > 1) {
        if (++entry->uses < entry->item->ReuseQuantity) return false;
        entry->uses = 0;
    }
    entry->quantity = all ? 0 : entry->quantity - 1;
    return entry->quantity < 1;
}

bool HOMInventory::Remove(const std::string& name) {
    HOMInventoryEntry* entry = Find(name);
    if (!entry) return false;
    // The entry is zeroed, not erased, so slot pointers to it stay valid and a later Add of a
    // known item fills it again.
    entry->quantity = 0;
    entry->uses = 0;
    return true;
}

void HOMInventory::SetArrived(const std::string& name, bool arrived) {
    HOMInventoryEntry* entry = Find(name);
    // Equal values mean the flag has to flip: arrived true while still arriving, or arrived false
    // while already shown. Otherwise nothing changes and no redraw is needed.
    if (entry && entry->arriving == arrived) {
        entry->arriving = !arrived;
        Refresh();
    }
}

bool HOMInventory::ReturnFromCursor(const std::string& name) {
    HOMInventoryEntry* entry = Find(name);
    if (!entry) return false;
    entry->on_cursor = false;
    Refresh();
    return true;
}

void HOMInventory::Clear(bool free_slots) {
    if (free_slots) {
        SetWidgets(nullptr, 0);
    } else {
        // The pointers must go before entries_.clear() below destroys what they point at.
        for (HOMInventorySlot& slot : slots_) slot.entry = nullptr;
    }
    entries_.clear();
    first_shown_ = 0;
}

void HOMInventory::SetWidgets(ui::UIWidget* panel, int slot_count) {
    // The arrows' callbacks point at this inventory: they go with the old slots.
    if (left_arrow_) left_arrow_->SetEventCallback(ui::EVENT_LMB_RELEASE, nullptr);
    if (right_arrow_) right_arrow_->SetEventCallback(ui::EVENT_LMB_RELEASE, nullptr);
    left_arrow_ = right_arrow_ = nullptr;
    slots_.clear();
    if (!panel || slot_count <= 0) return;
    slots_.resize(size_t(slot_count));
    for (int i = 0; i < slot_count; ++i) {
        // Widget names count from 1, so slots_[0] takes "inv_slot1". The code that uses these
        // widgets later checks each for null.
        HOMInventorySlot& slot = slots_[size_t(i)];
        slot.slot = ui::GetWidgetByNameF(panel, "inv_slot%i", i + 1);
        slot.quantity = ui::GetWidgetByNameF(panel, "inv_slot%i_quantity", i + 1);
        slot.icon = ui::GetWidgetByNameF(panel, "inv_slot%i_icon", i + 1);
    }
    left_arrow_ = panel->GetWidgetByName("inv_left_arrow");
    right_arrow_ = panel->GetWidgetByName("inv_right_arrow");
    if (left_arrow_)
        left_arrow_->SetEventCallback(ui::EVENT_LMB_RELEASE,
                                      [this](int, ui::UIWidget*) { PageLeft(); });
    if (right_arrow_)
        right_arrow_->SetEventCallback(ui::EVENT_LMB_RELEASE,
                                       [this](int, ui::UIWidget*) { PageRight(); });
    Refresh();
}

void HOMInventory::PageLeft() {
    if (first_shown_ > 0) --first_shown_;
    Refresh();
}

void HOMInventory::PageRight() {
    // Stops once the last entry fits: with 5 slots and 8 entries first_shown_ reaches 3, as 3 + 5
    // is no longer below 8.
    if (first_shown_ + int(slots_.size()) < int(entries_.size())) ++first_shown_;
    Refresh();
}

void HOMInventory::Refresh() {
    if (slots_.empty()) return;
    size_t next = size_t(first_shown_ < 0 ? 0 : first_shown_);
    // One running index serves all slots. With quantities 2, 0, 1 and three slots from entry 0,
    // the first slot takes entry 0, the second takes entry 2 and the third is left empty.
    for (HOMInventorySlot& slot : slots_) {
        while (next < entries_.size() && entries_[next]->quantity <= 0) ++next;
        slot.entry = next < entries_.size() ? entries_[next++].get() : nullptr;
        const HOMInventoryEntry* e = slot.entry;
        // A held or arriving entry still occupies its slot but is drawn blank, so its neighbours
        // do not shift while it is away.
        const int shown = e ? (e->on_cursor ? 0 : e->quantity) : 0;
        std::string text, icon;
        if (e && e->item && shown > 0 && !e->arriving) {
            // Items that can be held only once show an icon without a count; 2 units of at most 5
            // read "2/5".
            if (e->item->MaxQuantity >= 2)
                text = std::to_string(shown) + "/" + std::to_string(e->item->MaxQuantity);
            icon = "ICON_" + e->item->Name + "_sm";
        }
        if (slot.quantity) slot.quantity->SetText(text);
        if (slot.icon) slot.icon->SetImage(0, icon);
    }
}

HOMInventoryEntry* HOMInventory::HitTest(const math::Vec2& point) const {
    for (const HOMInventorySlot& slot : slots_) {
        // Skips what Refresh draws blank, so an unseen item cannot be picked.
        if (!slot.entry || slot.entry->arriving || slot.entry->on_cursor || !slot.slot) continue;
        if (slot.slot->HitTest(point)) return slot.entry;
    }
    return nullptr;
}

bool HOMInventory::GetSlotPosition(math::Vec2& out, const HOMInventoryEntry* entry,
                                   bool centre) const {
    if (!entry) return false;
    for (const HOMInventorySlot& slot : slots_) {
        // Unlike HitTest, this also finds an arriving or held entry, whose slot is reserved though
        // drawn blank.
        if (slot.entry != entry || !slot.slot) continue;
        out = slot.slot->GetPosition();
        // A slot at (100, 40) sized 60 by 60 gives (130, 70).
        if (centre) out = out + slot.slot->GetSize() * 0.5f;
        return true;
    }
    return false;
}

bool HOMInventory::Save(util::AbstractFile& out) {
    if (!WriteChunkU32(out, kChunkTag) || !WriteChunkU32(out, uint32_t(entries_.size())))
        return false;
    for (const auto& entry : entries_) {
        // An entry takes 250 + 4 + 4 = 258 bytes, which is kEntrySize. The arriving and on_cursor
        // flags are not written, so a loaded entry starts with both false.
        if (!WriteChunkText(out, entry->item ? entry->item->Name : kUnknownItem) ||
            !WriteChunkU32(out, uint32_t(entry->quantity)) ||
            !WriteChunkU32(out, uint32_t(entry->uses)))
            return false;
    }
    return true;
}

bool HOMInventory::Load(vfs::FileData& in) {
    // The tag is tested before Clear, so a wrong tag leaves the present entries untouched.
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
        // Skipped only after its name and both numbers were read, which leaves the read position
        // at the next entry.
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
