#pragma once

// Accounts looked up by their hash in two plain blocks, for the continuity of a check:
// a text with another account on every statement has as many accounts as statements,
// and a node each (allocated, hashed again for every step, walked to be freed) was a
// quarter of the check's time.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace kbc::statements::checking {

// An account and the currency of its balances: one account may be kept in several.
struct AccountKey {
    std::string_view account;
    std::string_view currency;
    bool operator==(const AccountKey&) const = default;
};

inline std::size_t accountHash(const AccountKey& key)
{
    // A currency is three letters: their bytes are hash enough.
    std::size_t currency = 0;
    for (const char c : key.currency)
        currency = currency << 8 | static_cast<unsigned char>(c);
    return std::hash<std::string_view>{}(key.account) ^ currency;
}

// The shard of the accounts an account is linked in, from all of the hash's bits mixed: the
// tables find a slot by its low bits, which would be the same for every account of a shard
// were the shard their remainder (and the probes run long).
inline std::size_t shardOf(std::size_t hash, std::size_t shards)
{
    return std::size_t((std::uint64_t(hash) * 0x9E3779B97F4A7C15u) >> 32) % shards;
}

template <typename Value>
class AccountTable {
public:
    struct Entry {
        std::size_t hash = 0;
        AccountKey key;
        Value value{};
    };

    // The entry of `key` (of hash `hash`), and whether it was added now, its value then
    // Value{}. Valid until the next entry is added.
    std::pair<Entry*, bool> findOrAdd(std::size_t hash, const AccountKey& key)
    {
        if (2 * (entries_.size() + 1) > slots_.size())
            grow();
        const std::size_t slot = slotOf(hash, key);
        if (slots_[slot] != 0)
            return {&entries_[slots_[slot] - 1], false};
        entries_.push_back({hash, key, Value{}});
        slots_[slot] = std::uint32_t(entries_.size());
        return {&entries_.back(), true};
    }

    // In the order they were added.
    const std::vector<Entry>& entries() const { return entries_; }

private:
    // Twice the slots, every entry in its new place: at most half of them are taken, so
    // that a search stops at a free one soon.
    void grow()
    {
        constexpr std::size_t kFewestSlots = 64;
        slots_.assign(std::max(kFewestSlots, 2 * slots_.size()), 0);
        for (std::size_t index = 0; index < entries_.size(); ++index) {
            std::size_t slot = entries_[index].hash & (slots_.size() - 1);
            while (slots_[slot] != 0)
                slot = (slot + 1) & (slots_.size() - 1);
            slots_[slot] = std::uint32_t(index + 1);
        }
    }

    // The slot of `key`, or the free one where it would go.
    std::size_t slotOf(std::size_t hash, const AccountKey& key) const
    {
        std::size_t slot = hash & (slots_.size() - 1);
        for (; slots_[slot] != 0; slot = (slot + 1) & (slots_.size() - 1)) {
            const Entry& entry = entries_[slots_[slot] - 1];
            if (entry.hash == hash && entry.key == key)
                break;
        }
        return slot;
    }

    std::vector<Entry> entries_;
    std::vector<std::uint32_t> slots_; // 1 + the index of an entry; 0 is free
};

// Entries of the AccountTables of several pieces by account, not copied: an entry, and
// the text of its account, is looked at only where two hashes agree, so that linking the
// accounts of a text with another one on every statement does not go to each of them.
template <typename Value>
class EntryIndex {
public:
    using Entry = typename AccountTable<Value>::Entry;
    struct Listed {
        std::size_t hash = 0;
        const Entry* entry = nullptr;
    };

    // The entry of the account of `account`, or none.
    const Entry* find(const Listed& account) const { return slots_.empty() ? nullptr : slots_[slotOf(account)].entry; }
    // `account` in the place of the one of its account before.
    void put(const Listed& account)
    {
        if (2 * (used_ + 1) > slots_.size())
            grow();
        Listed& slot = slots_[slotOf(account)];
        used_ += slot.entry == nullptr ? 1 : 0;
        slot = account;
    }

private:
    std::size_t slotOf(const Listed& account) const
    {
        const std::size_t mask = slots_.size() - 1;
        std::size_t slot = account.hash & mask;
        for (; slots_[slot].entry != nullptr; slot = (slot + 1) & mask) {
            if (slots_[slot].hash == account.hash && slots_[slot].entry->key == account.entry->key)
                break;
        }
        return slot;
    }
    // Twice the slots; at most half of them taken.
    void grow()
    {
        constexpr std::size_t kFewestSlots = 64;
        std::vector<Listed> old = std::move(slots_);
        slots_.assign(std::max(kFewestSlots, 2 * old.size()), Listed{});
        const std::size_t mask = slots_.size() - 1;
        for (const Listed& account : old) {
            if (account.entry == nullptr)
                continue;
            std::size_t slot = account.hash & mask;
            while (slots_[slot].entry != nullptr)
                slot = (slot + 1) & mask;
            slots_[slot] = account;
        }
    }

    std::vector<Listed> slots_; // a free one has no entry
    std::size_t used_ = 0;
};

} // namespace kbc::statements::checking
