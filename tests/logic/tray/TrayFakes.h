#pragma once
// Stand-ins for the icon's surroundings: a shell that keeps every request
// with the record's bytes as they were at that moment, and a hidden window.
#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "tray/TrayIconLogic.h"

struct NotifyRecorder : NotifyShell {
  struct Request {
    NotifyRequest kind;
    NotifyRecord record;
    std::array<unsigned char, sizeof(NotifyRecord)> bytes;
    std::string note;  // what `probe` said at the moment of the request
  };

  void NotifyIcon(NotifyRequest kind, const NotifyRecord& record) override {
    Request request{kind, record, {}, probe ? probe() : std::string()};
    std::memcpy(request.bytes.data(), &record, sizeof(record));
    requests.push_back(request);
  }

  std::vector<NotifyRequest> Kinds() const {
    std::vector<NotifyRequest> kinds;
    for (const Request& request : requests) kinds.push_back(request.kind);
    return kinds;
  }
  std::string Tip(size_t index) const { return requests.at(index).record.szTip; }

  std::vector<Request> requests;
  std::function<std::string()> probe;
};

struct FakeTrayWindow : TrayIconWindow {
  uint32_t WindowHandle() const override { return handle; }
  uint32_t IconHandle() const override { return icon; }
  void PostRefresh() override { ++refreshes; }
  uint32_t handle = 0x00A1B2C4;
  uint32_t icon = 0;
  int refreshes = 0;
};
