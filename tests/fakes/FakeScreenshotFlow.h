#pragma once

#include "Shell/Screenshot/ScreenshotEditorPresenting.h"
#include "Shell/Screenshot/ScreenshotPopupPresenting.h"
#include "Shell/Screenshot/ScreenshotPopupScheduling.h"
#include "Shell/Screenshot/ScreenshotSessioning.h"

#include <QList>
#include <QPointF>
#include <memory>
#include <optional>
#include <utility>

namespace vocapel::test {

// A region selection the test ends: select() or cancelByUser(), as the overlay would.
class FakeScreenshotSession final : public ScreenshotSessioning {
public:
    bool isActive() const override { return active; }
    void start(SelectionHandler onSelection, CancelHandler onCancel) override
    {
        ++starts;
        if (active)
            return;
        active = true;
        selectionHandler = std::move(onSelection);
        cancelHandler = std::move(onCancel);
    }
    void cancel() override { end(true); }

    void select(const ScreenshotSelection& selection)
    {
        SelectionHandler handler = selectionHandler;
        end(false);
        if (handler)
            handler(selection);
    }
    void cancelByUser() { end(true); }

    bool active = false;
    int starts = 0;
    SelectionHandler selectionHandler;
    CancelHandler cancelHandler;

private:
    void end(bool canceling)
    {
        if (!active)
            return;
        active = false;
        selectionHandler = {};
        CancelHandler handler = std::exchange(cancelHandler, {});
        if (canceling && handler)
            handler();
    }
};

// Records the pop-ups shown and closed.
class FakeScreenshotPopup final : public ScreenshotPopupPresenting {
public:
    struct Shown {
        QPointF at;
        ScreenshotPopupImage image;
    };
    void showPopup(const QPointF& at, const ScreenshotPopupImage& image) override
    {
        shown.append({at, image});
    }
    void dismissPopup() override { ++dismissals; }

    QList<Shown> shown;
    int dismissals = 0;
};

// Records the pictures opened; the test runs the handlers it kept.
class FakeScreenshotEditor final : public ScreenshotEditorPresenting {
public:
    struct Opened {
        QImage image;
        ScreenshotFormat format;
        QString filenameTemplate;
    };
    void open(const QImage& image, ScreenshotFormat format, const QString& filenameTemplate,
        ExportHandler onExport, ErrorHandler onError) override
    {
        opened.append({image, format, filenameTemplate});
        exportHandler = std::move(onExport);
        errorHandler = std::move(onError);
    }
    bool holdsUnexportedMarks() override { return unexportedMarks; }

    QList<Opened> opened;
    bool unexportedMarks = false;
    ExportHandler exportHandler;
    ErrorHandler errorHandler;
};

// Timers that run when the test fires them.
class FakeScreenshotPopupScheduler final : public ScreenshotPopupScheduling {
public:
    struct Scheduled {
        double seconds;
        std::function<void()> action;
        std::weak_ptr<bool> alive;
    };

    std::unique_ptr<ScreenshotPopupTimer> schedule(
        double seconds, std::function<void()> action) override
    {
        auto timer = std::make_unique<LiveTimer>();
        scheduled.append({seconds, std::move(action), timer->alive});
        return timer;
    }

    // Runs the last scheduled action unless its timer was invalidated or destroyed.
    bool fireLast()
    {
        if (scheduled.isEmpty())
            return false;
        Scheduled last = scheduled.last();
        std::shared_ptr<bool> alive = last.alive.lock();
        if (!alive || !*alive)
            return false;
        last.action();
        return true;
    }

    QList<Scheduled> scheduled;

private:
    class LiveTimer final : public ScreenshotPopupTimer {
    public:
        void invalidate() override { *alive = false; }
        std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    };
};

} // namespace vocapel::test
