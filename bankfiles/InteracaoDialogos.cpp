#include "InteracaoDialogos.h"

#include "Dialogs.h"
#include "TRDprint.h"

namespace bankfiles {

void InteracaoDialogos::mensagem(TipoMensagem tipo, const QString &texto)
{
    const TMsgDlgType t = tipo == TipoMensagem::Erro    ? mtError
                          : tipo == TipoMensagem::Aviso ? mtWarning
                                                        : mtInformation;
    MessageDlg(texto, t, {mbOK});
}

void ImprimeRelatorio(TRDprint &rd, const QStringList &cabecalho, const QStringList &linhas)
{
    constexpr int kPrimeiraLinha = 8, kLinhasPorPagina = 56;
    int pagina = 1;
    auto topo = [&] {
        for (int i = 0; i < cabecalho.size(); ++i) {
            if (i == 0)
                rd.ImpF(1, 1, cabecalho[i], {TEstilo::negrito});
            else
                rd.Imp(i + 1, 1, cabecalho[i]);
        }
        rd.ImpD(1, 136, QStringLiteral("Página %1").arg(pagina));
    };
    topo();
    int linha = kPrimeiraLinha;
    for (const QString &l : linhas) {
        if (linha >= kPrimeiraLinha + kLinhasPorPagina) {
            rd.Novapagina();
            ++pagina;
            topo();
            linha = kPrimeiraLinha;
        }
        rd.Imp(linha++, 1, l);
    }
}

void InteracaoDialogos::visualizaRelatorio(const QStringList &cabecalho, const QStringList &linhas)
{
    TRDprint rd;
    rd.TamanhoQteLinhas = 66;
    rd.TamanhoQteColunas = 136;
    rd.OpcoesPreview.Preview = true;
    rd.OpcoesPreview.CaptionPreview = cabecalho.value(0);
    rd.Abrir();
    ImprimeRelatorio(rd, cabecalho, linhas);
    rd.Fechar();
}

void instalaInteracaoDialogos()
{
    static InteracaoDialogos dialogos;
    defineInteracao(&dialogos);
}

}  // namespace bankfiles
