#include "screen/search_plan.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

namespace screen::detail {

namespace {

// A 24-bit pixel as blue | green << 8 | red << 16.
std::uint32_t PackedAt(const std::uint8_t* pixel) {
    return std::uint32_t{pixel[0]} | (std::uint32_t{pixel[1]} << 8) |
           (std::uint32_t{pixel[2]} << 16);
}

std::uint8_t Channel(std::uint32_t packed, int channel) {
    return static_cast<std::uint8_t>(packed >> (8 * channel));
}

std::uint32_t CellOf(std::uint32_t packed, int shift) {
    if (shift >= 8) {
        return 0;
    }
    return (Channel(packed, 0) >> shift) | ((Channel(packed, 1) >> shift) << 8) |
           ((Channel(packed, 2) >> shift) << 16);
}

// Writes 0 .. count - 1 into `order` in an order that spreads consecutive picks over the range
// (bit reversal).
void SpreadOrder(std::uint32_t count, std::vector<std::uint32_t>& order) {
    std::uint32_t bits = 0;
    while ((1u << bits) < count) {
        ++bits;
    }
    order.clear();
    for (std::uint32_t i = 0; i < (1u << bits); ++i) {
        // The 32 bits of i reversed, then its low `bits` bits brought down.
        std::uint32_t reversed = i;
        reversed = ((reversed >> 1) & 0x55555555u) | ((reversed & 0x55555555u) << 1);
        reversed = ((reversed >> 2) & 0x33333333u) | ((reversed & 0x33333333u) << 2);
        reversed = ((reversed >> 4) & 0x0F0F0F0Fu) | ((reversed & 0x0F0F0F0Fu) << 4);
        reversed = ((reversed >> 8) & 0x00FF00FFu) | ((reversed & 0x00FF00FFu) << 8);
        reversed = (reversed >> 16) | (reversed << 16);
        reversed = bits == 0 ? 0 : reversed >> (32 - bits);
        if (reversed < count) {
            order.push_back(reversed);
        }
    }
}

// The distinct colours of a template's pixels, and for each pixel the index of its colour among
// them. Templates hold few colours among many pixels, often in runs: a pixel like the one before
// it costs a comparison, any other a look-up in a hash table, where sorting every pixel would
// cost far more.
struct DistinctColours {
    std::vector<std::uint32_t> colours;
    std::vector<std::uint32_t> indexOf;
};

DistinctColours FindDistinctColours(const std::vector<std::uint32_t>& pixels) {
    DistinctColours found;
    found.indexOf.resize(pixels.size());
    int slotBits = 4;
    while ((std::size_t{1} << slotBits) < 2 * pixels.size()) {
        ++slotBits;
    }
    const std::size_t slots = std::size_t{1} << slotBits;
    // Keys are colour + 1 (colours are 24-bit), so that 0 marks a free slot.
    std::vector<std::uint32_t> keys(slots, 0);
    std::vector<std::uint32_t> values(slots);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i > 0 && pixels[i] == pixels[i - 1]) {
            found.indexOf[i] = found.indexOf[i - 1];
            continue;
        }
        const std::uint32_t key = pixels[i] + 1;
        // The product's top bits, which every bit of the colour stirs.
        std::size_t slot = static_cast<std::size_t>((std::uint64_t{key} * 0x9E3779B97F4A7C15ull) >>
                                                    (64 - slotBits));
        while (keys[slot] != 0 && keys[slot] != key) {
            slot = (slot + 1) & (slots - 1);
        }
        if (keys[slot] == 0) {
            keys[slot] = key;
            values[slot] = static_cast<std::uint32_t>(found.colours.size());
            found.colours.push_back(pixels[i]);
        }
        found.indexOf[i] = values[slot];
    }
    return found;
}

// Groups the template's colours into at most kMaxColourClasses classes: single colours when
// there are few enough, otherwise cells of a grid made coarser until they are. Returns the
// class of each template pixel (row order) and each class's box.
void ClassifyColours(const std::vector<std::uint32_t>& pixels, std::int32_t tolerance,
                     std::vector<std::uint32_t>& classOf, std::vector<ColourBox>& boxes) {
    // The grids are tried on the distinct colours alone.
    const DistinctColours distinct = FindDistinctColours(pixels);
    std::vector<std::uint32_t> cells;
    int shift = 0;
    for (;; ++shift) {
        cells.clear();
        for (std::uint32_t colour : distinct.colours) {
            cells.push_back(CellOf(colour, shift));
        }
        std::sort(cells.begin(), cells.end());
        cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
        if (cells.size() <= kMaxColourClasses) {
            break;
        }
    }
    std::vector<std::uint8_t> minimum(3 * cells.size(), 255);
    std::vector<std::uint8_t> maximum(3 * cells.size(), 0);
    std::vector<std::uint32_t> classOfColour(distinct.colours.size());
    for (std::size_t j = 0; j < distinct.colours.size(); ++j) {
        const std::uint32_t colour = distinct.colours[j];
        const auto cell = std::lower_bound(cells.begin(), cells.end(), CellOf(colour, shift));
        const auto k = static_cast<std::uint32_t>(cell - cells.begin());
        classOfColour[j] = k;
        for (int c = 0; c < 3; ++c) {
            minimum[3 * k + c] = std::min(minimum[3 * k + c], Channel(colour, c));
            maximum[3 * k + c] = std::max(maximum[3 * k + c], Channel(colour, c));
        }
    }
    classOf.resize(pixels.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        classOf[i] = classOfColour[distinct.indexOf[i]];
    }
    boxes.resize(cells.size());
    for (std::size_t k = 0; k < cells.size(); ++k) {
        for (int c = 0; c < 3; ++c) {
            boxes[k].lo[c] = static_cast<std::uint8_t>(std::max(0, minimum[3 * k + c] - tolerance));
            boxes[k].hi[c] =
                static_cast<std::uint8_t>(std::min(255, maximum[3 * k + c] + tolerance));
        }
    }
}

// How many of the sampled image pixels lie in each class's box. Each class's count is kept in
// a register and each test is branch-free: the samples fall in and out of boxes at random.
std::vector<std::uint32_t> ClassHits(const std::vector<std::uint32_t>& samples,
                                     const std::vector<ColourBox>& boxes) {
    std::vector<std::uint32_t> hits(boxes.size(), 0);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const ColourBox& box = boxes[k];
        std::uint32_t count = 0;
        for (const std::uint32_t pixel : samples) {
            const std::uint32_t blue = pixel & 0xFF;
            const std::uint32_t green = (pixel >> 8) & 0xFF;
            const std::uint32_t red = (pixel >> 16) & 0xFF;
            count += static_cast<std::uint32_t>((blue >= box.lo[0]) & (blue <= box.hi[0]) &
                                                (green >= box.lo[1]) & (green <= box.hi[1]) &
                                                (red >= box.lo[2]) & (red <= box.hi[2]));
        }
        hits[k] = count;
    }
    return hits;
}

// Row and column of template pixels from their indexes in row order, by a multiplication in
// place of a division for each.
class PixelPlace {
public:
    explicit PixelPlace(std::uint32_t width)
        : width_(width), reciprocal_((std::uint64_t{1} << 32) / width) {}

    // The quotient by the rounded-down reciprocal is the true one or one less.
    std::uint32_t Row(std::uint32_t index) const {
        auto row = static_cast<std::uint32_t>((std::uint64_t{index} * reciprocal_) >> 32);
        if (std::uint64_t{row + 1} * width_ <= index) {
            ++row;
        }
        return row;
    }

private:
    std::uint32_t width_;
    std::uint64_t reciprocal_;
};

} // namespace

TemplateClasses ClassifyTemplate(const CxImage& templ, std::int32_t tolerance) {
    std::vector<std::uint32_t> colours;
    colours.reserve(std::size_t{templ.Width()} * templ.Height());
    for (std::uint32_t y = 0; y < templ.Height(); ++y) {
        const std::uint8_t* row = templ.Row(y);
        for (std::uint32_t x = 0; x < templ.Width(); ++x) {
            colours.push_back(PackedAt(row + 3 * x));
        }
    }
    TemplateClasses classes;
    std::vector<std::uint32_t> classOf;
    ClassifyColours(colours, tolerance, classOf, classes.boxes);
    // Each class's pixels in row order, the classes one after another, filled a run of one
    // class at a time: neighbouring pixels mostly share their class.
    const std::size_t count = classes.boxes.size();
    std::vector<std::uint32_t> sizes(count, 0);
    const auto forEachRun = [&](auto&& run) {
        for (std::uint32_t i = 0; i < classOf.size();) {
            std::uint32_t end = i + 1;
            while (end < classOf.size() && classOf[end] == classOf[i]) {
                ++end;
            }
            run(classOf[i], i, end);
            i = end;
        }
    };
    forEachRun(
        [&](std::uint32_t k, std::uint32_t begin, std::uint32_t end) { sizes[k] += end - begin; });
    std::vector<std::uint32_t> start(count + 1, 0);
    for (std::size_t k = 0; k < count; ++k) {
        start[k + 1] = start[k] + sizes[k];
    }
    std::vector<std::uint32_t> inRowOrder(classOf.size());
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    forEachRun([&](std::uint32_t k, std::uint32_t begin, std::uint32_t end) {
        std::uint32_t* out = inRowOrder.data() + next[k];
        for (std::uint32_t i = begin; i < end; ++i) {
            *out++ = i;
        }
        next[k] += end - begin;
    });
    // Each class's pixels spread over the template.
    classes.members.resize(count);
    std::vector<std::uint32_t> spread;
    for (std::size_t k = 0; k < count; ++k) {
        SpreadOrder(sizes[k], spread);
        std::vector<std::uint32_t>& members = classes.members[k];
        members.resize(sizes[k]);
        for (std::size_t n = 0; n < spread.size(); ++n) {
            members[n] = inRowOrder[start[k] + spread[n]];
        }
    }
    return classes;
}

std::vector<std::uint32_t> SamplePixels(const CxImage& image) {
    constexpr std::uint32_t kGrid = 16;
    const std::uint32_t columns = std::min(image.Width(), kGrid);
    const std::uint32_t rows = std::min(image.Height(), kGrid);
    std::vector<std::uint32_t> samples;
    samples.reserve(std::size_t{columns} * rows);
    for (std::uint32_t j = 0; j < rows; ++j) {
        const std::uint8_t* row = image.Row(j * image.Height() / rows);
        for (std::uint32_t i = 0; i < columns; ++i) {
            samples.push_back(PackedAt(row + 3 * (i * image.Width() / columns)));
        }
    }
    return samples;
}

SearchPlan MakeSearchPlan(const CxImage& image, const CxImage& templ,
                          const TemplateClasses& classes, std::int32_t tolerance,
                          std::uint64_t allowed) {
    return MakeSearchPlan(SamplePixels(image), templ, classes, tolerance, allowed);
}

SearchPlan MakeSearchPlan(const std::vector<std::uint32_t>& samples, const CxImage& templ,
                          const TemplateClasses& classes, std::int32_t tolerance,
                          std::uint64_t allowed) {
    SearchPlan plan;
    plan.width = templ.Width();
    plan.height = templ.Height();
    plan.tolerance = tolerance;
    plan.allowed = allowed;
    plan.classBoxes = classes.boxes;

    // Rarest classes first.
    const std::vector<std::uint32_t> hits = ClassHits(samples, plan.classBoxes);
    for (std::uint32_t h : hits) {
        plan.classShares.push_back(static_cast<double>(h) / static_cast<double>(samples.size()));
    }
    std::vector<std::uint32_t> classOrder(plan.classBoxes.size());
    std::iota(classOrder.begin(), classOrder.end(), 0u);
    std::stable_sort(classOrder.begin(), classOrder.end(),
                     [&](std::uint32_t a, std::uint32_t b) { return hits[a] < hits[b]; });
    for (const auto& list : classes.members) {
        plan.classSizes.push_back(static_cast<std::uint32_t>(list.size()));
    }
    // One pixel of each class in turn, rarest first; a class leaves the turns once all its
    // pixels are in, so that a template of many classes and one large one is not walked over
    // its classes once for every pixel of the large one.
    plan.order.reserve(std::size_t{plan.width} * plan.height);
    std::vector<std::uint32_t> turns = classOrder;
    const PixelPlace place(plan.width);
    for (std::size_t round = 0; !turns.empty(); ++round) {
        std::size_t kept = 0;
        for (std::size_t t = 0; t < turns.size(); ++t) {
            const std::uint32_t k = turns[t];
            const std::vector<std::uint32_t>& members = classes.members[k];
            if (round < members.size()) {
                const std::uint32_t i = members[round];
                const std::uint32_t row = place.Row(i);
                plan.order.push_back({i - row * plan.width, row, k});
            }
            if (round + 1 < members.size()) {
                turns[kept++] = k;
            }
        }
        turns.resize(kept);
    }
    return plan;
}

bool CandidateMatches(const CxImage& image, const CxImage& templ, std::uint32_t left,
                      std::uint32_t top, std::int32_t tolerance, std::uint64_t allowed) {
    std::uint64_t differing = 0;
    for (std::uint32_t dy = 0; dy < templ.Height(); ++dy) {
        const std::uint8_t* t = templ.Row(dy);
        const std::uint8_t* p = image.Row(top + dy) + 3 * std::size_t{left};
        for (std::uint32_t dx = 0; dx < templ.Width(); ++dx, t += 3, p += 3) {
            if (std::abs(t[0] - p[0]) > tolerance || std::abs(t[1] - p[1]) > tolerance ||
                std::abs(t[2] - p[2]) > tolerance) {
                if (++differing > allowed) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace screen::detail
