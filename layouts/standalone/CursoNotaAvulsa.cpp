#include "CursoNotaAvulsa.h"

#include "LeiauteNotaAvulsa.h"
#include "PassosTitulos.h"
#include "TField.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"

#include <algorithm>

namespace avulsa {

void LeiauteNotaAvulsa::ImprimeNota()
{
    static constexpr Curso kPadrao{};
    const Curso &curso = modelo.curso ? *modelo.curso : kPadrao;
    CabecalhoFolha();
    const int extenso = Extenso();
    if (curso.titulosPorLinha)
        TitulosPorLinha(curso.titulosPorLinha);
    else if (Tem("titulo_numero1"))
        TitulosNumerados();
    else if (curso.titulosNoExtenso)
        TitulosPorLinha({""}, C("extenso").linha + std::max(0, extenso - 1), curso.titulosNoExtenso);
    else if (curso.posicoesParcelas)
        ParcelasCorridas(curso.posicoesParcelas, curso.parcelasDemais);
    CorpoDoCurso(curso);
    PoeTotais(curso.totais);
    if (Tem("produtor"))
        PoeProdutor(curso.produtorTodaEmpresa, curso.produtora);
    if (Tem("dados_adicionais"))
        DadosAdicionais();
    const char *titulo = curso.tituloResumo ? curso.tituloResumo : kTituloResumo;
    if (curso.listasDoPe) {
        ListasDoPe(curso.adicionais);
    } else if (curso.adicionaisDoResumo) {
        AdicionaisAbaixoDoResumo(*curso.adicionaisDoResumo, titulo);
    } else if (curso.adicionaisAbaixoDaAreaDoResumo) {
        const Celula &area = C("resumo_cfop");
        PoeAdicionais(curso.adicionais, ResumoIcmsTitulado(titulo) > 0 ? area.linha + area.linhas : C("resumo_titulo").linha,
                      curso.adicionaisQuintaAte);
    } else if (curso.adicionaisAbaixoDoResumo) {
        PoeAdicionais(curso.adicionais, C("resumo_cfop").linha + ResumoIcmsTitulado(titulo));
    } else {
        if (Tem("adicionais"))
            PoeAdicionais(curso.adicionais);
        if (Tem("resumo_cfop"))
            ResumoIcmsTitulado(titulo);
    }
    if (Tem("classificacao1") && !curso.listasDoPe)
        ListaClassificacoes(curso.classificacoes);
    Poe("numero_rodape", M("000000", numero));
    if (modelo.continua && modelo.continua->numeroCanhoto)  // as on the closed sheets' stubs
        Poe("numero_canhoto", M("000000", numero));
    if (Tem("canhoto_cliente"))
        Canhoto(curso.canhoto);
    if (Tem("via_cliente"))
        ViaCanhoto();
    if (Tem("lista_codigo"))
        ListaItens();
}

void LeiauteNotaAvulsa::ViaCanhoto()
{
    Poe("via_cliente", S("NOME_CLIENTE"));
    Poe("via_numero", M("000000", numero));
    Poe("via_emissao", D("DATA_EMISSAO"));
}

void LeiauteNotaAvulsa::ListaItens()
{
    TQuery itens;
    AbreItens(itens);
    for (int l = C("lista_codigo").linha; !itens.Eof(); itens.Next(), ++l) {
        Poe("lista_codigo", S(itens, "CODIGO_PRODUTO"), l);
        Poe("lista_descricao", Descricao(itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString()), l);
        Poe("lista_peso", M("#####.00", V(itens, "PESO")), l);
        Poe("lista_unitario", M("###,###,##0.0000", V(itens, "VALOR_UNITARIO")), l);
        Poe("lista_total", M("###,###,##0.00", V(itens, "VALOR_TOTAL")), l);
    }
}

void LeiauteNotaAvulsa::DadosAdicionais()
{
    const Celula &area = C("dados_adicionais");
    if (!S("SIF").isEmpty()) {
        linha = area.linha;
        const QString produtor = QStringLiteral("MERCADORIA PRODUZIDA POR ") +
                                 Produtor(qint64(V("CODIGO_EMPRESA")), S("RAZAO_SOCIAL_EMPRESA")) + QStringLiteral(" SIF ") + S("SIF");
        for (const QString &p : Pedacos(JuntaLinhas(produtor), area.largura, 3))
            Poe("dados_adicionais", p, linha++);
    }
    for (const QString &p : Pedacos(JuntaLinhas(S("OBSERVACOES_ADICIONAIS")), area.largura, 6))
        Poe("dados_adicionais", p, linha++);
}

void LeiauteNotaAvulsa::CorpoDoCurso(const Curso &curso)
{
    if (curso.larguraBanda) {
        ItensDaNotaNaBanda(curso.larguraBanda, curso.pecasBanda, curso.item, curso.porCodigo);
        if (const auto &pecas = curso.icmsNaArea; pecas[0])
            ObservacoesIcmsNaArea({pecas[0], pecas[1], pecas[2]},
                                  curso.icmsAbaixoDaBanda < 0 ? 0 : std::max(C("obs_icms").linha, linha + curso.icmsAbaixoDaBanda),
                                  curso.icmsRegimeRicms);
        else
            ObservacoesIcmsNaBanda({55, 100});
        ObservacaoCorpo();
        return;
    }
    BandaItens(curso.unidadeDoItem, curso.descricaoInteira);
    TextosCorpo(curso.linhaAposFrete);
}

void LeiauteNotaAvulsa::ParcelasCorridas(decltype(Curso::posicoesParcelas) posicoes, const char *demais)
{
    TQuery titulos;
    AbreTitulos(titulos);
    QStringList textos;
    for (titulos.First(); !titulos.Eof(); titulos.Next())
        textos << saida::TextoParcela(S(titulos, "NUMERO_TITULO"), D(titulos, "DATA_VENCIMENTO"), V(titulos, "VALOR"));
    saida::PoeParcelasCorridas(textos, posicoes, demais, [this](int l, int c, const QString &t) { rd.Imp(l, c, t); });
}

}  // namespace avulsa
