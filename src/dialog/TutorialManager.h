// Plays the tutorial that is due at fixed moments of play, and then lets the interrupted screen go on.
#pragma once

#include <string>
#include <string_view>

// A check that answers true has started a tutorial.
class TutorialManager {
 public:
  void Init();
  // Empty while none runs.
  const std::string& CurrentTutorialId() const { return cur_tutorial_id_; }

  // Afterwards the map's PickMails or AnimateGod runs.
  bool CheckEnterMenu();
  bool CheckCloseMailbox();
  // Afterwards the letter screen's AppendShowLine runs.
  bool CheckEnterLetter(const std::string& level_id, int side);
  bool CheckEnterAllEndings(const std::string& level_id, int side);
  // `id` is the target of a keyword link just shown. Afterwards the ending screen's OnDialogRead runs.
  bool CheckPlayingTip(const std::string& id);
  void CheckEnterPlay(const std::string& level_id);
  void CheckSubmitPlayNoNewEnding(const std::string& level_id);
  // Whether or not it has been read.
  void StartTutorialDirectly(const std::string& tutorial_id);

  void TutorialEnd();
  // Another dialog takes the place of a running tutorial, which stays unread.
  void OnDialogStarted(std::string_view dialog_id);

 private:
  // What started the tutorial, and so who goes on after it.
  enum class Type { Direct, Menu, CloseMailbox, Letter, AllEndings, Ending, Play };

  bool ComplainIfRunning() const;
  // False for an empty id.
  bool Start(std::string_view tutorial_id, Type type);

  std::string cur_tutorial_id_;
  Type cur_tutorial_type_ = Type::Direct;
};
