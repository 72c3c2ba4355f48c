/*
 * Tests WM_COPYDATA between windows of the simulated desktop, and the window search a sender uses
 * to find its receivers. Receiver windows copy each delivery into the fixture, and the backend
 * keeps its own record of sends, so a test can compare the two. Invalid descriptors must leave
 * both lists empty.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/desktop/CopyData.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Message.h"
#include "platform/desktop/Messages.h"
#include "platform/desktop/Window.h"

namespace {

using namespace desktop;

class DesktopCopyData : public ::testing::Test {
 protected:
  void SetUp() override { sim_ = &Reset(); }
  void TearDown() override { Reset(); }

  // A window that keeps what each WM_COPYDATA brought, read while it is
  // handled, and where the bytes it was handed lay.
  HWND Receiver(std::string className = "Receiver") {
    CreateParams params;
    params.className = std::move(className);
    // The procedure captures the fixture, so its windows must not be used after the fixture is
    // gone; TearDown resets the desktop.
    params.proc = [this](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
      if (message != WM_COPYDATA) return 0;
      const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
      const auto* bytes = static_cast<const std::uint8_t*>(data->lpData);
      // The bytes are copied here because the pointer is not relied on after the handler returns.
      // WPARAM carries the sender's handle.
      received_.push_back({hwnd, LParamToHandle(static_cast<LPARAM>(wParam)), data->dwData,
                           std::vector<std::uint8_t>(bytes, bytes + data->cbData)});
      // Kept only to compare addresses; it is not read through later.
      handedAt_.push_back(data->lpData);
      // A result of 1 lets a test tell a handled delivery from one that never arrived, which gives
      // 0.
      return 1;
    };
    return CreateWindowEx(params);
  }

  SimBackend* sim_ = nullptr;
  std::vector<CopyDataRecord> received_;
  std::vector<const void*> handedAt_;
};

bool SameRecord(const CopyDataRecord& a, const CopyDataRecord& b) {
  return a.to == b.to && a.from == b.from && a.identifier == b.identifier && a.bytes == b.bytes;
}

TEST_F(DesktopCopyData, TheReceiverGetsACopyMadeAtTheSendAndTheSendIsRecorded) {
  const HWND to = Receiver();
  // "ab" as little-endian UTF-16 with its terminator, six bytes; the zeros inside would cut the
  // data short if it were treated as a C string.
  std::vector<std::uint8_t> buffer = {'a', 0, 'b', 0, 0, 0};
  const COPYDATASTRUCT data{0x547, static_cast<std::uint32_t>(buffer.size()), buffer.data()};
  EXPECT_EQ(SendMessage(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), 1);
  // The sender's memory may change or go once the call is back; what was
  // delivered and recorded stays.
  std::memset(buffer.data(), 0xFF, buffer.size());

  const CopyDataRecord expected{to, kNoWindow, 0x547, {'a', 0, 'b', 0, 0, 0}};
  ASSERT_EQ(received_.size(), 1U);
  EXPECT_TRUE(SameRecord(received_[0], expected));
  // A different address shows that the receiver was handed a copy and not the sender's buffer.
  EXPECT_NE(handedAt_[0], buffer.data());
  ASSERT_EQ(sim_->CopyData().size(), 1U);
  EXPECT_TRUE(SameRecord(sim_->CopyData()[0], expected));
}

TEST_F(DesktopCopyData, TheSenderTravelsInWParamAndEmptyDataIsDelivered) {
  const HWND to = Receiver();
  const HWND from = Receiver("Sender");
  // A null pointer is valid when the size is 0: the receiver then builds an empty vector from an
  // empty range.
  const COPYDATASTRUCT empty{7, 0, nullptr};
  EXPECT_EQ(SendMessage(to, WM_COPYDATA, static_cast<WPARAM>(HandleToLParam(from)), reinterpret_cast<LPARAM>(&empty)),
            1);
  ASSERT_EQ(received_.size(), 1U);
  EXPECT_EQ(received_[0].from, from);
  EXPECT_TRUE(received_[0].bytes.empty());
}

TEST_F(DesktopCopyData, ADescriptorThatIsMissingOrPointsNowhereIsNotDelivered) {
  const HWND to = Receiver();
  // Claims four bytes at a null address. The receiver would read them, so the send has to stop
  // before its procedure runs.
  const COPYDATASTRUCT nowhere{1, 4, nullptr};
  EXPECT_EQ(SendMessage(to, WM_COPYDATA, 0, 0), 0);
  EXPECT_EQ(SendMessage(to, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&nowhere)), 0);
  EXPECT_TRUE(received_.empty());
  EXPECT_TRUE(sim_->CopyData().empty());
}

TEST_F(DesktopCopyData, FindWindowExGoesOnBelowTheWindowGiven) {
  const HWND first = Receiver("MsnMsgrUIManager");
  Receiver("Other");
  const HWND second = Receiver("MsnMsgrUIManager");
  const HWND third = Receiver("msnmsgruimanager");

  std::vector<HWND> found;
  // Each search starts below the last match, so the loop visits every match once and ends at
  // kNoWindow. The newest window is topmost and class names ignore case, hence third, second,
  // first, with "Other" passed over.
  for (HWND w = FindWindowEx(kNoWindow, "MsnMsgrUIManager", std::nullopt); w != kNoWindow;
       w = FindWindowEx(w, "MsnMsgrUIManager", std::nullopt)) {
    found.push_back(w);
  }
  EXPECT_EQ(found, (std::vector<HWND>{third, second, first}));
  const HWND gone = Receiver("Gone");
  DestroyWindow(gone);
  // With neither class nor title given, any window would match, so the empty result comes from the
  // starting window being gone.
  EXPECT_EQ(FindWindowEx(gone, std::nullopt, std::nullopt), kNoWindow);
}

}  // namespace
