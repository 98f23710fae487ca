// The bytes of a picture's pixels: a growable byte array like std::vector<std::uint8_t>, with
// one difference. Growing it leaves the new bytes unset: whoever makes a picture (a decoder, a
// renderer, a read back) writes it whole, and clearing a full-screen picture first only to
// overwrite it cost a sixth of decoding it. Where zeros are wanted, ask for them:
// PixelBytes(n, 0), resize(n, 0), assign(n, 0). Copies and fills go by memcpy and memset.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>

namespace engine {

class PixelBytes {
public:
    using value_type = std::uint8_t;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = std::uint8_t&;
    using const_reference = const std::uint8_t&;
    using pointer = std::uint8_t*;
    using const_pointer = const std::uint8_t*;
    using iterator = std::uint8_t*;
    using const_iterator = const std::uint8_t*;

    PixelBytes() = default;
    explicit PixelBytes(std::size_t n) { resize(n); }
    PixelBytes(std::size_t n, std::uint8_t value) { assign(n, value); }
    PixelBytes(std::initializer_list<std::uint8_t> bytes) { assign(bytes.begin(), bytes.end()); }
    template <std::input_iterator It> PixelBytes(It first, It last) { assign(first, last); }
    PixelBytes(const PixelBytes& other) { assign(other.begin(), other.end()); }
    PixelBytes(PixelBytes&& other) noexcept { swap(other); }
    PixelBytes& operator=(const PixelBytes& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    PixelBytes& operator=(PixelBytes&& other) noexcept {
        PixelBytes gone(std::move(other));
        swap(gone);
        return *this;
    }

    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }
    std::uint8_t* data() { return bytes_.get(); }
    const std::uint8_t* data() const { return bytes_.get(); }
    iterator begin() { return data(); }
    iterator end() { return data() + size_; }
    const_iterator begin() const { return data(); }
    const_iterator end() const { return data() + size_; }
    std::uint8_t& operator[](std::size_t i) { return bytes_[i]; }
    const std::uint8_t& operator[](std::size_t i) const { return bytes_[i]; }

    // The first size() bytes are kept; bytes beyond them are unset.
    void resize(std::size_t n) {
        reserve(n);
        size_ = n;
    }
    void resize(std::size_t n, std::uint8_t value) {
        const std::size_t old = size_;
        resize(n);
        if (n > old) std::memset(data() + old, value, n - old);
    }
    void assign(std::size_t n, std::uint8_t value) {
        clear();
        resize(n, value);
    }
    template <std::input_iterator It> void assign(It first, It last) {
        const auto n = static_cast<std::size_t>(std::distance(first, last));
        clear();
        resize(n);
        std::copy(first, last, data()); // memmove for pointers into bytes
    }
    // Room for n bytes without moving; keeps what is there.
    void reserve(std::size_t n) {
        if (n <= capacity_) return;
        std::unique_ptr<std::uint8_t[]> grown(new std::uint8_t[n]);
        if (size_) std::memcpy(grown.get(), bytes_.get(), size_);
        bytes_ = std::move(grown);
        capacity_ = n;
    }
    void clear() { size_ = 0; }
    void swap(PixelBytes& other) noexcept {
        std::swap(bytes_, other.bytes_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

    friend bool operator==(const PixelBytes& a, const PixelBytes& b) {
        return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data(), b.data(), a.size_) == 0);
    }

private:
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t size_ = 0, capacity_ = 0;
};

} // namespace engine
