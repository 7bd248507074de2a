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

bool InBox(const ColourBox& box, std::uint32_t packed) {
    for (int c = 0; c < 3; ++c) {
        const std::uint8_t value = Channel(packed, c);
        if (value < box.lo[c] || value > box.hi[c]) {
            return false;
        }
    }
    return true;
}

// 0 .. count - 1 in an order that spreads consecutive picks over the range (bit reversal).
std::vector<std::uint32_t> SpreadOrder(std::uint32_t count) {
    std::uint32_t bits = 0;
    while ((1u << bits) < count) {
        ++bits;
    }
    std::vector<std::uint32_t> order;
    order.reserve(count);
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
    return order;
}

// Groups the template's colours into at most kMaxColourClasses classes: single colours when
// there are few enough, otherwise cells of a grid made coarser until they are. Returns the
// class of each template pixel (row order) and each class's box.
void ClassifyColours(const std::vector<std::uint32_t>& colours, std::int32_t tolerance,
                     std::vector<std::uint32_t>& classOf, std::vector<ColourBox>& boxes) {
    // Templates hold few distinct colours among many pixels: the grids are tried on those.
    std::vector<std::uint32_t> distinct = colours;
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    std::vector<std::uint32_t> cells;
    int shift = 0;
    for (;; ++shift) {
        cells.clear();
        for (std::uint32_t colour : distinct) {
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
    classOf.resize(colours.size());
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const auto cell = std::lower_bound(cells.begin(), cells.end(), CellOf(colours[i], shift));
        const auto k = static_cast<std::uint32_t>(cell - cells.begin());
        classOf[i] = k;
        for (int c = 0; c < 3; ++c) {
            minimum[3 * k + c] = std::min(minimum[3 * k + c], Channel(colours[i], c));
            maximum[3 * k + c] = std::max(maximum[3 * k + c], Channel(colours[i], c));
        }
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

// How many of the sampled image pixels lie in each class's box.
std::vector<std::uint32_t> ClassHits(const std::vector<std::uint32_t>& samples,
                                     const std::vector<ColourBox>& boxes) {
    std::vector<std::uint32_t> hits(boxes.size(), 0);
    for (const std::uint32_t pixel : samples) {
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            hits[k] += InBox(boxes[k], pixel) ? 1 : 0;
        }
    }
    return hits;
}

} // namespace

TemplateClasses ClassifyTemplate(const CxImage& templ, std::int32_t tolerance) {
    std::vector<std::uint32_t> colours;
    colours.reserve(std::size_t{templ.Width()} * templ.Height());
    for (std::uint32_t y = 0; y < templ.Height(); ++y) {
        for (std::uint32_t x = 0; x < templ.Width(); ++x) {
            colours.push_back(PackedAt(templ.Row(y) + 3 * x));
        }
    }
    TemplateClasses classes;
    std::vector<std::uint32_t> classOf;
    ClassifyColours(colours, tolerance, classOf, classes.boxes);
    classes.members.resize(classes.boxes.size());
    for (std::uint32_t i = 0; i < classOf.size(); ++i) {
        classes.members[classOf[i]].push_back(i);
    }
    // Each class's pixels spread over the template.
    for (auto& list : classes.members) {
        std::vector<std::uint32_t> spread;
        spread.reserve(list.size());
        for (std::uint32_t i : SpreadOrder(static_cast<std::uint32_t>(list.size()))) {
            spread.push_back(list[i]);
        }
        list = std::move(spread);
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
    for (std::size_t round = 0; !turns.empty(); ++round) {
        std::size_t kept = 0;
        for (std::size_t t = 0; t < turns.size(); ++t) {
            const std::uint32_t k = turns[t];
            const std::vector<std::uint32_t>& members = classes.members[k];
            if (round < members.size()) {
                const std::uint32_t i = members[round];
                plan.order.push_back({i % plan.width, i / plan.width, k});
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
