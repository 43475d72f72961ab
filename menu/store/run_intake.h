// Taking a finished run into the store: the records y, i and c and the programs' log a run left
// in a problem's working folder go in as one transaction that also records each file's identity,
// and only then are the files removed. A kill at any moment leaves every record in the files or
// in the store, never lost, never split, never twice: a file whose identity the store holds was
// taken in already and is only removed.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "store/session_store.h"

namespace vanto {

// The moments of a take-in, in their order, where a test may stop it.
enum class IntakeStep { FilesRead, TransactionOpen, RecordsAdded, Committed, FileRemoved };

using IntakeProbe = std::function<void(IntakeStep)>;

// The largest record file or log taken in.
inline constexpr std::size_t kIntakeFileLimit = 64 * 1024 * 1024;

// Takes in what the folder holds for the problem; fallbackTime (YYYY-MM-DD HH:MM:SS.uuuuuu) is
// the start of an ideagen run that logged nothing. Gives whether anything new went in.
bool takeInRun(SessionStore& store, int problem, const std::filesystem::path& folder,
               std::string_view fallbackTime, const IntakeProbe& probe = {});

}  // namespace vanto
