#include "CursoNotaAvulsa.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "FormularioYarvento.h"
#include "LeiauteNotaAvulsa.h"
#include "TQuery.h"
#include "TRDprint.h"

namespace avulsa {

void LeiauteNotaAvulsa::ImprimeNota()
{
    static constexpr Curso kPadrao{};
    const Curso &curso = modelo.curso ? *modelo.curso : kPadrao;
    CabecalhoFolha();
    if (Tem("extenso"))
        Extenso();
    if (Tem("titulo_numero1"))
        TitulosNumerados();
    else if (curso.posicoesParcelas)
        ParcelasCorridas(curso.posicoesParcelas, curso.parcelasDemais);
    CorpoDoCurso(curso);
    PoeTotais(curso.totais);
    if (Tem("produtor"))
        PoeProdutor(curso.produtorTodaEmpresa);
    if (Tem("adicionais"))
        PoeAdicionais(curso.adicionais);
    if (Tem("resumo_cfop"))
        ResumoIcmsTitulado(curso.tituloResumo ? curso.tituloResumo : kTituloResumo);
    if (Tem("classificacao1"))
        ListaClassificacoes();
    if (Tem("canhoto_cliente"))
        Canhoto();
}

void LeiauteNotaAvulsa::CorpoDoCurso(const Curso &curso)
{
    BandaItens(curso.unidadeDoItem, curso.descricaoInteira);
    TextosCorpo();
}

void LeiauteNotaAvulsa::ParcelasCorridas(decltype(Curso::posicoesParcelas) posicoes, const char *demais)
{
    TQuery titulos;
    AbreTitulos(titulos);
    QStringList textos;
    for (titulos.First(); !titulos.Eof(); titulos.Next())
        textos << S(titulos, "NUMERO_TITULO") + QStringLiteral("  ") + D(titulos, "DATA_VENCIMENTO") + QStringLiteral("  ") +
                      M("###,###,##0.00", V(titulos, "VALOR"));
    const auto lugares = posicoes(textos);
    if (!lugares) {
        MessageDlg(QString::fromUtf8(demais), mtInformation, {mbOK});
        Abort();
    }
    for (int i = 0; i < textos.size(); ++i)
        rd.Imp((*lugares)[i].linha, (*lugares)[i].coluna, textos[i]);
}

}  // namespace avulsa
