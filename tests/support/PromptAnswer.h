// Answers the documentation prompt of this process while the object lives: once the prompt is up,
// notes what it shows (its title and boxes, and whether the magnifier's timer runs), ticks or
// unticks its boxes as asked, and presses OK. A prompt that never comes fails nothing by itself;
// one that is left up is hidden at the time-out, so that no test hangs.
#pragma once
#include "magnifier/MW.h"
#include "support/ModalScript.h"
#include "windows/WaskForDoc.h"

#include <memory>
#include <optional>

namespace testx {

class PromptAnswer {
public:
    struct Seen {
        QString title;
        bool askDoc = false;
        bool dontAsk = false;
        bool timerRunning = true;
    };

    // `when`, if given, must also hold before the prompt is answered.
    explicit PromptAnswer(std::optional<bool> askDoc = std::nullopt, std::optional<bool> dontAsk = std::nullopt,
                          std::function<bool()> when = {}, int timeoutMs = 10000)
        : seen_(std::make_shared<std::optional<Seen>>())
        , script_([when](QWidget* w) { return w->objectName() == QLatin1String("WaskForDoc") && (!when || when()); },
                  [seen = seen_, askDoc, dontAsk](QWidget* w) {
                      auto* prompt = static_cast<WaskForDoc*>(w);
                      MW* main = MW::Existing();
                      *seen = Seen{ prompt->Title(), prompt->CBAskDoc()->Value(), prompt->CBDontAsk()->Value(),
                                    main && main->Timer1()->Enabled() };
                      if (askDoc)
                          prompt->CBAskDoc()->setValue(*askDoc);
                      if (dontAsk)
                          prompt->CBDontAsk()->setValue(*dontAsk);
                      prompt->PBOk()->click();
                  },
                  timeoutMs)
    {
    }

    bool answered() const { return seen_->has_value(); }
    bool timedOut() const { return script_.timedOut(); }
    // What the prompt showed when it came up (nothing when it never came).
    std::optional<Seen> seen() const { return *seen_; }

private:
    std::shared_ptr<std::optional<Seen>> seen_;
    ModalScript script_;
};

} // namespace testx
