#pragma once
// The tags of the command controls: the layout gives them, and the handlers
// that several controls share choose their command by them.

namespace control {

constexpr int kNoCommandTag = 0;

// Buttons. Hide and Show are told apart by their caption, and Kill and Pad
// have handlers of their own; their tags are given but not read.
constexpr int kHideTag = 1;
constexpr int kShowTag = 2;
constexpr int kTopTag = 3;
constexpr int kKillTag = 4;
constexpr int kCaptionTag = 5;
constexpr int kMinimizeTag = 6;
constexpr int kBottomTag = 7;
constexpr int kDestroyTag = 8;
constexpr int kInitTag = 9;
constexpr int kPadTag = 10;

// Radio groups.
constexpr int kInputGroupTag = 1;
constexpr int kPriorityGroupTag = 2;

}  // namespace control
