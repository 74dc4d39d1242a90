// A small chunk-tree reader for checking written model files: it follows the
// chunk lengths (the engine's reader does not), so a wrong length shows.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

struct ScanChunk {
    std::string tag;
    size_t body = 0;  // offset of the body in the file
    size_t size = 0;  // body length
    std::vector<ScanChunk> children;
};

class B3DScan {
public:
    explicit B3DScan(std::vector<uint8_t> bytes) : b_(std::move(bytes)) {
        if (b_.size() < 12 || tagAt(0) != "BB3D") throw std::runtime_error("no BB3D header");
        if (size_t(intAt(4)) != b_.size() - 8) throw std::runtime_error("header length");
        version = intAt(8);
        size_t at = 12;
        while (at < b_.size()) top.push_back(chunk(at, b_.size(), at));
    }

    int32_t version = 0;
    std::vector<ScanChunk> top;

    std::string tagAt(size_t at) const { return std::string(b_.begin() + long(at), b_.begin() + long(at) + 4); }
    int32_t intAt(size_t at) const {
        need(at + 4);
        int32_t v;
        std::memcpy(&v, &b_[at], 4);
        return v;
    }
    float floatAt(size_t at) const {
        need(at + 4);
        float v;
        std::memcpy(&v, &b_[at], 4);
        return v;
    }
    std::string stringAt(size_t at) const {
        std::string s;
        while (at < b_.size() && b_[at]) s += char(b_[at++]);
        need(at + 1);
        return s;
    }

    // Where a chunk's sub-chunks start: after the fixed part of its body.
    size_t subStart(const std::string& tag, size_t body) const {
        if (tag == "NODE") return body + stringAt(body).size() + 1 + 40;
        if (tag == "MESH") return body + 4;
        return std::string::npos;  // record chunks have no sub-chunks
    }

private:
    std::vector<uint8_t> b_;

    void need(size_t end) const {
        if (end > b_.size()) throw std::runtime_error("read past the end");
    }

    ScanChunk chunk(size_t at, size_t limit, size_t& next) const {
        need(at + 8);
        ScanChunk c;
        c.tag = tagAt(at);
        int32_t len = intAt(at + 4);
        c.body = at + 8;
        if (len < 0 || c.body + size_t(len) > limit) throw std::runtime_error("chunk overruns " + c.tag);
        c.size = size_t(len);
        next = c.body + c.size;
        size_t sub = subStart(c.tag, c.body);
        if (sub != std::string::npos) {
            size_t end = c.body + c.size;
            while (sub < end) c.children.push_back(chunk(sub, end, sub));
        }
        return c;
    }
};
