#pragma once
// What the bank-file routines show the user and the clock they read, behind one seam so that
// they run the same in the host (message boxes, report preview), on the command line (text on
// the standard error) and in tests (recorded and answered by a script).
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace bankfiles {

enum class TipoMensagem { Informacao, Aviso, Erro };

class Interacao {
public:
    virtual ~Interacao() = default;
    // A message box with an OK button.
    virtual void mensagem(TipoMensagem tipo, const QString &texto) = 0;
    // The preview of a list report: its title lines, then its body lines.
    virtual void visualizaRelatorio(const QStringList &cabecalho, const QStringList &linhas) = 0;
};

// The interaction in force; by default one that writes to the standard error.
Interacao &interacao();
// Installs `i` (not owned); nullptr restores the default.
void defineInteracao(Interacao *i);

// The workstation's clock as the routines read it; tests fix it with defineRelogio.
QDateTime agora();
void defineRelogio(const QDateTime &fixo);  // an invalid value restores the real clock

}  // namespace bankfiles
