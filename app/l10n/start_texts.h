// What a start that opens nothing tells the user in a window. The program says it before it loads
// the application, and may have been started from a menu, without a console: each text says what
// happened and what the user can do.
#pragma once

#include "l10n/text_pair.h"

namespace tw::l10n::start {

// %1: the data folder.
inline constexpr TextPair dataFolderNotMade{
    "O Keelbook não pôde abrir: não foi possível criar a pasta de dados %1.\n\nVerifique se o disco tem espaço livre "
    "e se pode escrever na sua pasta pessoal, e abra o Keelbook de novo.",
    "Keelbook could not open: its data folder %1 could not be created.\n\nCheck that the disk has free space and that "
    "you may write to your home folder, then open Keelbook again."};
// %1: the lock file; %2: why it was refused; %3: the data folder.
inline constexpr TextPair lockRefused{
    "O Keelbook não pôde abrir: não foi possível criar o ficheiro de bloqueio %1 (%2).\n\nVerifique se pode escrever "
    "na pasta %3 e abra o Keelbook de novo.",
    "Keelbook could not open: its lock file %1 could not be created (%2).\n\nCheck that you may write to the folder "
    "%3, then open Keelbook again."};
inline constexpr TextPair permissionDenied{"permissão negada", "permission denied"};
inline constexpr TextPair fileSystemRefused{"o sistema de ficheiros recusou-o", "the file system refused it"};
// %1: the process; %2: its computer.
inline constexpr TextPair copyNotAnswering{
    "O Keelbook já está aberto (processo %1 no computador %2), mas não responde: pode estar ainda a abrir, ou parado."
    "\n\nAguarde um momento e abra o Keelbook de novo. Se esta mensagem voltar, feche essa janela do Keelbook ou "
    "termine o processo %1 no computador %2, e abra o Keelbook de novo.",
    "Keelbook is already open (process %1 on the computer %2), but it does not answer: it may still be opening, or "
    "it may have stopped.\n\nWait a moment and open Keelbook again. If this message returns, close that Keelbook "
    "window or end the process %1 on the computer %2, then open Keelbook again."};
// A live process holds the lock and has not yet written which it is.
inline constexpr TextPair unnamedCopyNotAnswering{
    "O Keelbook já está aberto noutro processo, mas não responde: pode estar ainda a abrir, ou parado.\n\nAguarde "
    "um momento e abra o Keelbook de novo. Se esta mensagem voltar, feche a outra janela do Keelbook, ou reinicie a "
    "sessão, e abra o Keelbook de novo.",
    "Keelbook is already open in another process, but it does not answer: it may still be opening, or it may have "
    "stopped.\n\nWait a moment and open Keelbook again. If this message returns, close the other Keelbook window, "
    "or log out and in again, then open Keelbook again."};

}  // namespace tw::l10n::start
