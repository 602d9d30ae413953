#pragma once
// The one-title report "Título a Receber Manual" (GeraRelatorio of the title list).
//   GeraArquivo 1: the PDF is written into the temporary folder, stored with the title in
//                  erp_fin.titulo_receber_anexo (updated or inserted) and the file deleted; the
//                  write joins the caller's transaction (the approval sends status and report
//                  together). No title: nothing.
//   otherwise:     no title: "Não Existe dados para ser impresso." (with 0); else the PDF is
//                  opened with the workstation's viewer.
#include "DateTime.h"

#include <QByteArray>
#include <QString>

namespace receivables {

// The report of title `chave` as PDF bytes, with `data` as the day of the updated value; empty
// when the title does not exist. `arquivo` receives "TR<key>_<ddmmyyyy_hh24miss>".
QByteArray PdfTituloReceber(qint64 chave, TDateTime data, QString *arquivo = nullptr);

}  // namespace receivables

void RelatorioTituloReceber(qint64 chave, TDateTime data, int geraArquivo);
