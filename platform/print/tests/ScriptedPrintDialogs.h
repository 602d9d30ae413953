#pragma once
// Print dialogs answered from a script: each answer is queued before the code under test runs;
// a dialog with no answer queued fails the test. Records what was shown.
#include "PrintOutput.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>

class ScriptedPrintDialogs : public erp::print::PrintDialogs {
public:
    using SetupAnswer = std::function<bool(erp::print::SetupRequest &)>;
    using PreviewAnswer = std::function<bool(const erp::print::PreviewRequest &)>;

    void answerSetupBy(SetupAnswer answer) { m_setup.push_back(std::move(answer)); }
    void answerSetup(bool confirm) { answerSetupBy([confirm](erp::print::SetupRequest &) { return confirm; }); }
    void answerPreviewBy(PreviewAnswer answer) { m_preview.push_back(std::move(answer)); }
    void answerPreview(bool print) { answerPreviewBy([print](const erp::print::PreviewRequest &) { return print; }); }

    bool setup(erp::print::SetupRequest &request) override
    {
        setupsShown.push_back(request);
        if (m_setup.empty()) {
            ADD_FAILURE() << "unexpected print set-up dialog";
            return false;
        }
        SetupAnswer answer = std::move(m_setup.front());
        m_setup.pop_front();
        return answer(request);
    }

    bool preview(const erp::print::PreviewRequest &request) override
    {
        previewsShown.push_back(int(request.job->pages.size()));
        if (m_preview.empty()) {
            ADD_FAILURE() << "unexpected preview window";
            return false;
        }
        PreviewAnswer answer = std::move(m_preview.front());
        m_preview.pop_front();
        return answer(request);
    }

    bool allAnswered() const { return m_setup.empty() && m_preview.empty(); }

    std::vector<erp::print::SetupRequest> setupsShown;
    std::vector<int> previewsShown;  // page count of each previewed job

private:
    std::deque<SetupAnswer> m_setup;
    std::deque<PreviewAnswer> m_preview;
};
