#pragma once

#include "platform/file_open_dialog.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace platform::sim {

// The simulated file dialog shows nothing: each time it is opened it gives the next answer that a
// test has queued (a path, or a cancel), and cancels when none is left. It remembers every
// request.
class SimFileOpenDialog : public FileOpenDialog {
public:
    void QueueChoice(std::string path) { answers_.emplace_back(std::move(path)); }
    void QueueCancel() { answers_.emplace_back(std::nullopt); }

    std::optional<std::string> ChooseFile(const FileOpenRequest& request) override {
        requests_.push_back(request);
        if (answers_.empty()) {
            return std::nullopt;
        }
        std::optional<std::string> answer = std::move(answers_.front());
        answers_.pop_front();
        return answer;
    }

    const std::vector<FileOpenRequest>& Requests() const { return requests_; }

private:
    std::deque<std::optional<std::string>> answers_;
    std::vector<FileOpenRequest> requests_;
};

} // namespace platform::sim
