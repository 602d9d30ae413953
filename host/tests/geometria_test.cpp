// Every window of both libraries on a 1366x768 screen (GeometriaTela.h): created as their
// screens create them, laid out as they open, with the demo database behind them.
#include "GeometriaTela.h"

#include "UiDataBaseFixture.h"
#include "DialogService.h"
#include "Forms.h"
#include "DBGrids.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "UiTesting.h"
#include <QTabWidget>
#include <QSignalBlocker>

#include "ReciboPagamento.h"
#include "U_Acompanhamento_Titulo_Receber.h"
#include "U_Adiciona_Pedido_Romaneio_Tela.h"
#include "U_Banco.h"
#include "U_CEP.h"
#include "U_ConsultaClienteSefaz.h"
#include "U_CortesProdutos.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoCancelamento.h"
#include "U_DigitacaoPedidoConsultaSaldo.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "U_DigitacaoPedidoDetalheProdutoExportacao.h"
#include "U_DigitacaoPedidoDetalheReserva.h"
#include "U_DigitacaoPedidoParametroRelatorio.h"
#include "U_DigitacaoPedidoTela.h"
#include "U_DistribuicaoMarchantDetalhe.h"
#include "U_DistribuicaoMarchantDetalhePeso.h"
#include "U_DistribuicaoMarchantPeso.h"
#include "U_DistribuicaoMarchant_Tela.h"
#include "U_DocumentosInconsistentes.h"
#include "U_Erro.h"
#include "U_ExpedicaoLogin.h"
#include "U_Faturamento.h"
#include "U_FaturamentoAntecipadoContainer.h"
#include "U_FaturamentoRemessaFormacaoLote.h"
#include "U_Faturamento_Agrupar_Romaneios.h"
#include "U_Faturamento_Detalhe.h"
#include "U_Faturamento_Detalhe_Romaneio.h"
#include "U_Faturamento_Detalhe_RomaneioCompPagFrete.h"
#include "U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "U_Faturamento_Detalhe_Romaneio_Remessa.h"
#include "U_eDoc.h"
#include "U_eDocCancelamento.h"
#include "U_eDocContingenciaEPEC.h"
#include "U_eDocObservacao.h"
#include "U_eDocSetaChaveNFSe.h"
#include "U_eDocValidaNumeroNota.h"
#include "U_ImprimeDocumento.h"
#include "U_eDocComprovantes.h"
#include "U_eDocImpressaoDocumentos.h"
#include "U_NFeArquivoTexto.h"
#include "U_Inutilizacao.h"
#include "U_CTeViagem.h"
#include "U_Nota_Avulsa.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "RateioFreteEditor.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "U_Nota_Entrada_Detalhe_Item_Processos.h"
#include "U_NotaEntradaDetalheItemAdicao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"
#include "U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "ConferenciaEditor.h"
#include "U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "U_Nota_Entrada_ExportarXml.h"
#include "HistoricoBemEditor.h"
#include "DistribuicaoCustoEditor.h"
#include "DocumentosRelacionadosEditor.h"
#include "ItensOrdemCompra.h"
#include "NotaEntradaUnica.h"
#include "U_Nota_Entrada_Impressao.h"
#include "U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_MsgRegraNaoLocalizada.h"
#include "U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"
#include "U_Dados_XML_Novo.h"
#include "U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"
#include "U_Nota_Avulsa_Detalhe.h"
#include "U_Nota_Avulsa_Detalhe_Container.h"
#include "U_Nota_Avulsa_Detalhe_Documentos_Referenciados.h"
#include "U_Nota_Avulsa_Detalhe_Item.h"
#include "U_Nota_Avulsa_Detalhe_Tributacao.h"
#include "U_Nota_Faturada_Detalhe_Impressao.h"
#include "U_Rel_Nota_Avulsa_Certificado_Inspecao.h"
#include "U_Nota_Avulsa_Detalhe_Item_Exportacao.h"
#include "U_MotivoDevolucao.h"
#include "U_IntegracaoMonitoramentoViagens.h"
#include "U_Fretes_CTRC.h"
#include "U_Fretes_CTRC_Detalhe.h"
#include "U_Fretes_CTRC_Titulo.h"
#include "U_GerarFrete.h"
#include "U_MultiCTe.h"
#include "U_ManifestoCarga.h"
#include "U_Nota_Faturada_CTRC.h"
#include "U_ExportacaoProdutosExpedidos.h"
#include "U_DevolucaoMercadoriaAssistente.h"
#include "U_DevolucaoDigitacaoPedido.h"
#include "U_AprovacaoTituloPagarDetalhe.h"
#include "U_DevolucaoExportacaoProdutosManual.h"
#include "U_Faturamento_Impressao_Parametros.h"
#include "U_Faturamento_Mensagem.h"
#include "U_Faturamento_Nota_Saida.h"
#include "U_FiltroGlobal.h"
#include "U_FiltroGlobal2.h"
#include "U_Gera_Nota_Saida.h"
#include "U_Gera_Nota_Saida_Produto.h"
#include "U_GerarParcelasContasPagar.h"
#include "U_GerarParcelasContasReceber.h"
#include "U_HistoricoTransacaoPagamento.h"
#include "U_Impressao_Cheque_Adiciona_Quintelo.h"
#include "U_Impressao_Cheque_Modifica_Quintelo.h"
#include "U_Impressao_Cheque_Quintelo.h"
#include "U_Impressao_Cheque_Quintelo_Numero.h"
#include "U_Instrucao_Titulo.h"
#include "U_LiberacaoPreco.h"
#include "U_LiberacaoPrecoDetalhe.h"
#include "U_LiberacaoPrecoProduto.h"
#include "U_Login_Confirmacao.h"
#include "U_Login_Homologacao.h"
#include "U_Login_ParametrosCobranca.h"
#include "U_MensagemNossoNumero.h"
#include "U_MotivoSintegra.h"
#include "U_Nota_Faturada.h"
#include "U_Notify.h"
#include "U_ParametrosCobranca.h"
#include "U_ParametrosCobrancaDetalhe.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "U_PesquisaGlobal5Report.h"
#include "U_Preview.h"
#include "U_ProcessarContabilizacaoInconsistencia.h"
#include "U_Recebimento_Titulo.h"
#include "U_Recebimento_Titulo_Banco.h"
#include "U_Recebimento_Titulo_Banco_Detalhe.h"
#include "U_Recebimento_Titulo_Cheque.h"
#include "U_Recebimento_Titulo_Cheque_Detalhe.h"
#include "U_Recebimento_Titulo_Conversao.h"
#include "U_RedesLojas.h"
#include "U_RelatorioExportar.h"
#include "U_Relatorio_Recibo.h"
#include "U_SEFAZ.h"
#include "U_SolicitaLimiteCredito.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "U_Titulo_Pagar_Detalhe_Anexos.h"
#include "U_Titulo_Pagar_Detalhe_Custo.h"
#include "U_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada.h"
#include "U_Titulo_Pagar_Ocorrencia.h"
#include "U_Titulo_Pagar_Vencimentos_Notas_Entrada.h"
#include "U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "U_Titulo_Pagar_Detalhe_Ocorrencia.h"
#include "U_Titulo_Receber_Inconsistencias.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "U_Titulo_Receber_Novo_Detalhe_Boleto.h"
#include "U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"
#include "U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "U_VerificaPeso.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

#include <functional>

namespace {

// One data source shared by the windows whose constructor takes the address of one, such as
// TF_Config_Boleto or TF_Titulo_Pagar_Detalhe_Custo. No code here gives it a dataset. It has
// static storage, so its address stays good for windows that outlive the table entry that made
// them.
TDataSource fonte;
// Windows made by Obtem, keyed by class name, so that the windows needing the same opener share
// one instance. Only Obtem adds to it: a window the measuring test creates directly at its own
// turn is not entered. It holds plain pointers and deletes nothing.
QHash<QString, TForm *> criadas;

// One row of the table: a class name and the way to make an instance of that class. The two must
// agree, because Obtem casts what cria returns to the type its caller names.
struct Janela {
    // Spelled exactly as in the class declaration. Obtem, the source scan and the list of login
    // windows all compare this text whole, so a misspelt name counts as a class missing from the
    // table.
    const char *classe;
    // Calling it makes a new instance each time and may first make, through Obtem, the windows its
    // constructor needs. Storing it makes nothing, which is why the source scan can walk the table
    // without a database.
    std::function<TForm *()> cria;
};

// Declared ahead of its body because the two depend on each other: the lambdas in the table call
// Obtem, and Obtem searches the table.
template <class T>
T *Obtem(const char *classe);

// The window as its constructor lays it out; its creation handler (which reads the database
// for what its opener has set) does not run.
template <class T, class... A>
T *Novo(A &&...args)
{
    // The arguments are forwarded with the type and value category they were written with. A
    // nullptr in the table therefore still converts to whatever pointer the constructor takes,
    // where a literal 0 would arrive as an int and not compile. An object passed by name arrives
    // as a reference to that object, not as a temporary.
    return new T(std::forward<A>(args)...);
}

// Every window, created by its class with what its opener hands it.
const std::vector<Janela> &Janelas()
{
    // Built on the first call and kept. Building only stores lambdas; an entry that called Obtem
    // while the table was being built would re-enter this initialisation, which C++ does not
    // allow. Entries may stand in any order, since openers are made on demand:
    // TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar comes before
    // TF_Titulo_Receber_Novo_Detalhe and still gets one. Two entries must not need each other, or
    // each would go on creating the other without end.
    static const std::vector<Janela> janelas = {
    {"TF_eDoc", [] { return static_cast<TForm *>(Novo<TF_eDoc>(Application)); }},
    {"TF_eDocCancelamento", [] { return static_cast<TForm *>(Novo<TF_eDocCancelamento>(Application)); }},
    {"TF_eDocContingenciaEPEC", [] { return static_cast<TForm *>(Novo<TF_eDocContingenciaEPEC>(Application)); }},
    {"TF_eDocObservacao", [] { return static_cast<TForm *>(Novo<TF_eDocObservacao>(Application)); }},
    {"TF_eDocSetaChaveNFSe", [] { return static_cast<TForm *>(Novo<TF_eDocSetaChaveNFSe>(Application)); }},
    {"TF_eDocValidaNumeroNota", [] { return static_cast<TForm *>(Novo<TF_eDocValidaNumeroNota>(Application)); }},
    {"TF_NFe", [] { return static_cast<TForm *>(Novo<TF_NFe>(Application)); }},
    {"TF_NFe_Msg", [] { return static_cast<TForm *>(Novo<TF_NFe_Msg>(Application)); }},
    {"TF_ImprimeDocumento", [] { return static_cast<TForm *>(Novo<TF_ImprimeDocumento>(Application)); }},
    {"TF_eDoc_Impressao_Comprovantes", [] { return static_cast<TForm *>(Novo<TF_eDoc_Impressao_Comprovantes>(Application)); }},
    {"TF_eDocImpressaoDocumentos",
     [] { return static_cast<TForm *>(Novo<TF_eDocImpressaoDocumentos>(Application, nullptr)); }},
    {"TF_Inutilizacao_eDoc", [] { return static_cast<TForm *>(Novo<TF_Inutilizacao_eDoc>(Application)); }},
    {"TF_Inutilizacao_CTe", [] { return static_cast<TForm *>(Novo<TF_Inutilizacao_CTe>(Application)); }},
    {"TF_ReimpressaoCartaFrete", [] { return static_cast<TForm *>(Novo<TF_ReimpressaoCartaFrete>(Application)); }},
    {"TF_Nota_Avulsa", [] { return static_cast<TForm *>(Novo<TF_Nota_Avulsa>(Application)); }},
    {"TF_Nota_Entrada_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Novo>(Application)); }},
    {"TF_Nota_Entrada_Detalhe_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Novo>(Application, Obtem<TF_Nota_Entrada_Novo>("TF_Nota_Entrada_Novo"))); }},
    {"TF_Nota_Entrada_Detalhe_Item_RegrasImposto", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Item_RegrasImposto>(Application)); }},
    {"TF_Nota_Entrada_Detalhe_Item_Despesa_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo>(Application, &Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo")->Q_Item_Entrada)); }},
    {"TF_MsgRegraNaoLocalizada", [] { return static_cast<TForm *>(Novo<TF_MsgRegraNaoLocalizada>(Application, &Obtem<TF_Nota_Entrada_Novo>("TF_Nota_Entrada_Novo")->DS_Nota_Entrada, &Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo")->DS_Item_Entrada)); }},
    {"TF_NotaEntradaDetalheItemAdicao_Novo", [] { return static_cast<TForm *>(Novo<TF_NotaEntradaDetalheItemAdicao_Novo>(Application, &Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo")->DS_Item_Entrada)); }},
    {"TF_Nota_Entrada_Detalhe_Item_Processos", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Item_Processos>(Application, 0.0, QStringLiteral("P"), 1.0)); }},
    {"TF_Nota_Entrada_Detalhe_Item_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Item_Novo>(Application, Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo"))); }},
    {"TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo>(Application, Obtem<TF_Nota_Entrada_Detalhe_Item_Novo>("TF_Nota_Entrada_Detalhe_Item_Novo"))); }},
    {"TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo>(Application, TDatabase::FindDatabase(QStringLiteral("Data_Base")))); }},
    {"TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3", [] {
         // Static so that it lives on after the lambda returns: the window may be shown long after
         // this call, and a local would be gone by then. It is built on the first call, with the
         // database registered under that name at that moment, and later calls reuse it.
         static erp::entrada::xml::TImportacaoXml imp(TDatabase::FindDatabase(QStringLiteral("Data_Base")));
         return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3>(Application, imp)); }},
    {"TF_Dados_XML_Novo", [] { return static_cast<TForm *>(Novo<TF_Dados_XML_Novo>(Application, TDatabase::FindDatabase(QStringLiteral("Data_Base")), 1)); }},
    {"TF_HistoricoManifesto", [] { return static_cast<TForm *>(Novo<TF_HistoricoManifesto>(Application, QStringLiteral("35251212345678000195550010000043211000043210"))); }},
    {"TF_Notas_Destinadas_Mde", [] { return static_cast<TForm *>(Novo<TF_Notas_Destinadas_Mde>(Application, QStringList{QStringLiteral("35251212345678000195550010000043211000043210")}, false)); }},
    {"TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo>(Application, Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo"))); }},
    {"TF_Nota_Entrada_Detalhe_Titulo_Adiantamento", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>(Application)); }},
    {"TF_Consulta_Divergencia_Detalhe_Novo", [] { return static_cast<TForm *>(Novo<TF_Consulta_Divergencia_Detalhe_Novo>(Application)); }},
    {"TF_Consulta_Divergencia_Baixar", [] { return static_cast<TForm *>(Novo<TF_Consulta_Divergencia_Baixar>(Application)); }},
    {"TF_Nota_Entrada_Detalhe_Ordem_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Ordem_Novo>(Application)); }},
    {"TF_Nota_Entrada_ExportarXml", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_ExportarXml>(Application)); }},
    {"TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(Application, &Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo")->HistoricoBem->DS_HistoricoEquip)); }},
    {"TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo", [] { auto *ed = Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo"); return static_cast<TForm *>(Novo<TF_Nota_entrada_Detalhe_Documento_Referenciados_Novo>(Application, &ed->DocumentosRelacionados->DS_DocumentosRelacionados, ed)); }},
    {"TF_Nota_Entrada_Frete_Novo", [] { auto *ed = Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo"); return static_cast<TForm *>(Novo<TF_Nota_Entrada_Frete_Novo>(Application, &ed->RateioFrete->DS_Frete_Nota, ed)); }},
    {"TF_Nota_Entrada_Detalhe_OC_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_OC_Novo>(Application, 2026, 1, 1)); }},
    {"TF_Rel_Nota_Entrada_Unica", [] { return static_cast<TForm *>(Novo<TF_Rel_Nota_Entrada_Unica>(Application, 1)); }},
    {"TF_Nota_Entrada_Impressao", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Impressao>(Application, Obtem<TF_Nota_Entrada_Novo>("TF_Nota_Entrada_Novo"))); }},
    {"TF_Nota_Entrada_Detalhe_Custo_Novo", [] { auto *ed = Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo"); return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Custo_Novo>(Application, &ed->DistribuicaoCusto->DS_DistribuicaoCusto, ed)); }},
    {"TF_Nota_Entrada_Detalhe_Tributacao_Novo", [] { return static_cast<TForm *>(Novo<TF_Nota_Entrada_Detalhe_Tributacao_Novo>(Application, Obtem<TF_Nota_Entrada_Detalhe_Novo>("TF_Nota_Entrada_Detalhe_Novo"))); }},
    {"TF_Nota_Avulsa_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Nota_Avulsa_Detalhe>(Application, Obtem<TF_Nota_Avulsa>("TF_Nota_Avulsa"))); }},
    {"TF_Nota_Avulsa_Detalhe_Tributacao", [] { return static_cast<TForm *>(Novo<TF_Nota_Avulsa_Detalhe_Tributacao>(Application, Obtem<TF_Nota_Avulsa_Detalhe>("TF_Nota_Avulsa_Detalhe"))); }},
    {"TF_Nota_Avulsa_Detalhe_Container", [] { return static_cast<TForm *>(Novo<TF_Nota_Avulsa_Detalhe_Container>(Application, Obtem<TF_Nota_Avulsa_Detalhe>("TF_Nota_Avulsa_Detalhe"))); }},
    {"TF_Nota_Avulsa_Detalhe_Documentos_Referenciados", [] { return static_cast<TForm *>(Novo<TF_Nota_Avulsa_Detalhe_Documentos_Referenciados>(Application)); }},
    {"TF_Nota_Avulsa_Detalhe_Item", [] { return static_cast<TForm *>(Novo<TF_Nota_Avulsa_Detalhe_Item>(Application, Obtem<TF_Nota_Avulsa_Detalhe>("TF_Nota_Avulsa_Detalhe"))); }},
    {"TF_Nota_Faturada_Detalhe_Impressao", [] { return static_cast<TForm *>(Novo<TF_Nota_Faturada_Detalhe_Impressao>(Application)); }},
    {"TF_Rel_Nota_Avulsa_Certificado_Inspecao", [] { return static_cast<TForm *>(Novo<TF_Rel_Nota_Avulsa_Certificado_Inspecao>(Application)); }},
    {"TF_Nota_Avulsa_Detalhe_item_exportacao", [] { return static_cast<TForm *>(Novo<TF_Nota_Avulsa_Detalhe_item_exportacao>(Application, Obtem<TF_Nota_Avulsa_Detalhe_Item>("TF_Nota_Avulsa_Detalhe_Item"))); }},
    {"TF_NotaAvulsaDetalheItemExportacaoRemessa", [] { return static_cast<TForm *>(Novo<TF_NotaAvulsaDetalheItemExportacaoRemessa>(Application, Obtem<TF_Nota_Avulsa_Detalhe_Item>("TF_Nota_Avulsa_Detalhe_Item"))); }},
    {"TF_MotivoDevolucao", [] { return static_cast<TForm *>(Novo<TF_MotivoDevolucao>(Application)); }},
    {"TF_IntegracaoMonitoramentoViagens", [] { return static_cast<TForm *>(Novo<TF_IntegracaoMonitoramentoViagens>(Application)); }},
    {"TF_Fretes_CTRC", [] { return static_cast<TForm *>(Novo<TF_Fretes_CTRC>(Application)); }},
    {"TF_Fretes_CTRC_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Fretes_CTRC_Detalhe>(Application, Obtem<TF_Fretes_CTRC>("TF_Fretes_CTRC"))); }},
    {"TF_Frete_CTRC_Nota", [] { return static_cast<TForm *>(Novo<TF_Frete_CTRC_Nota>(Application, Obtem<TF_Fretes_CTRC_Detalhe>("TF_Fretes_CTRC_Detalhe"))); }},
    {"TF_Fretes_CTRC_Titulo", [] { return static_cast<TForm *>(Novo<TF_Fretes_CTRC_Titulo>(Application, Obtem<TF_Fretes_CTRC>("TF_Fretes_CTRC"), frete::RegraTitulo{})); }},
    {"TF_GerarFrete", [] { return static_cast<TForm *>(Novo<TF_GerarFrete>(Application)); }},
    {"TF_MultiCTe", [] { return static_cast<TForm *>(Novo<TF_MultiCTe>(Application)); }},
    {"TF_MultiCTeMotivoCancelamento", [] { return static_cast<TForm *>(Novo<TF_MultiCTeMotivoCancelamento>(Application)); }},
    {"TF_Nota_Faturada_CTRC", [] { return static_cast<TForm *>(Novo<TF_Nota_Faturada_CTRC>(Application)); }},
    {"TF_ManifestoCarga", [] { return static_cast<TForm *>(Novo<TF_ManifestoCarga>(Application)); }},
    {"TF_ManifestoCargaDetalhe", [] { return static_cast<TForm *>(Novo<TF_ManifestoCargaDetalhe>(Application, Obtem<TF_ManifestoCarga>("TF_ManifestoCarga"))); }},
    {"TF_MotivoDevolucaoDetalhe", [] { return static_cast<TForm *>(Novo<TF_MotivoDevolucaoDetalhe>(Application, Obtem<TF_MotivoDevolucao>("TF_MotivoDevolucao"))); }},
    {"TF_ExportacaoProdutosExpedidos", [] { return static_cast<TForm *>(Novo<TF_ExportacaoProdutosExpedidos>(Application)); }},
    {"TF_DevolucaoExportacaoProdutosManual", [] { return static_cast<TForm *>(Novo<TF_DevolucaoExportacaoProdutosManual>(Application)); }},
    {"TF_DevolucaoMercadoriaAssistente", [] { return static_cast<TForm *>(Novo<TF_DevolucaoMercadoriaAssistente>(Application)); }},
    {"TF_DevolucaoDigitacaoPedido", [] { return static_cast<TForm *>(Novo<TF_DevolucaoDigitacaoPedido>(Application)); }},
    {"TF_AprovacaoTituloPagarDetalhe", [] { return static_cast<TForm *>(Novo<TF_AprovacaoTituloPagarDetalhe>(Application)); }},
    {"TF_ExpedicaoLogin", [] { return static_cast<TForm *>(Novo<TF_ExpedicaoLogin>(Application)); }},
    {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar", [] { return static_cast<TForm *>(Novo<TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar>(Application, Obtem<TF_Titulo_Receber_Novo_Detalhe>("TF_Titulo_Receber_Novo_Detalhe"))); }},
    {"TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza", [] { return static_cast<TForm *>(Novo<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(Application)); }},
    {"TF_Titulo_Receber_Novo_Detalhe_Boleto", [] { return static_cast<TForm *>(Novo<TF_Titulo_Receber_Novo_Detalhe_Boleto>(Application, Obtem<TF_Titulo_Receber_Novo_Detalhe>("TF_Titulo_Receber_Novo_Detalhe"))); }},
    {"TF_Login_Homologacao", [] { return static_cast<TForm *>(Novo<TF_Login_Homologacao>(Application)); }},
    {"TF_Login_ParametrosCobranca", [] { return static_cast<TForm *>(Novo<TF_Login_ParametrosCobranca>(Application)); }},
    {"TF_ParametrosCobranca", [] { return static_cast<TForm *>(Novo<TF_ParametrosCobranca>(Application)); }},
    {"TF_ParametrosCobrancaDetalhe", [] { return static_cast<TForm *>(Novo<TF_ParametrosCobrancaDetalhe>(Application, Obtem<TF_ParametrosCobranca>("TF_ParametrosCobranca"))); }},
    {"TF_DigitacaoPedidoCorteProduto", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoCorteProduto>(Application, Obtem<TF_DigitacaoPedidoDetalhe>("TF_DigitacaoPedidoDetalhe"))); }},
    {"TF_DigitacaoPedidoListaCortesProdutos", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoListaCortesProdutos>(Application, Obtem<TF_DigitacaoPedidoDetalhe>("TF_DigitacaoPedidoDetalhe"))); }},
    {"TF_DigitacaoPedidoConsultaSaldo", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoConsultaSaldo>(Application)); }},
    {"TF_DigitacaoPedidoDetalheReservaCaixa", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoDetalheReservaCaixa>(Application, Obtem<TF_DigitacaoPedidoDetalheProduto>("TF_DigitacaoPedidoDetalheProduto"))); }},
    {"TF_DigitacaoPedidoDetalheReservaPallet", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoDetalheReservaPallet>(Application, Obtem<TF_DigitacaoPedidoDetalheProduto>("TF_DigitacaoPedidoDetalheProduto"))); }},
    {"TF_DigitacaoPedidoDetalheProdutoExportacao", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoDetalheProdutoExportacao>(Application, Obtem<TF_DigitacaoPedidoDetalheProduto>("TF_DigitacaoPedidoDetalheProduto"))); }},
    {"TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao>(Application, Obtem<TF_DigitacaoPedidoDetalheProduto>("TF_DigitacaoPedidoDetalheProduto"))); }},
    {"TF_DigitacaoPedidoDetalheProduto", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoDetalheProduto>(Application, Obtem<TF_DigitacaoPedidoDetalhe>("TF_DigitacaoPedidoDetalhe"))); }},
    {"TF_DigitacaoPedidoTela", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoTela>(Application)); }},
    {"TF_Faturamento_Detalhe_RomaneioPagamentoFrete", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Detalhe_RomaneioPagamentoFrete>(Application, &fonte)); }},
    {"TF_Faturamento_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Detalhe>(Application)); }},
    {"TF_Faturamento_Consulta_Pedidos", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Consulta_Pedidos>(Application)); }},
    {"TF_Faturamento_Detalhe_Romaneio_Frete", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Detalhe_Romaneio_Frete>(Application)); }},
    {"TF_AdicionaPedidoRomaneio", [] { return static_cast<TForm *>(Novo<TF_AdicionaPedidoRomaneio>(Application)); }},
    {"TF_AdicionaPedidoRomaneioCarregamento", [] { return static_cast<TForm *>(Novo<TF_AdicionaPedidoRomaneioCarregamento>(Application)); }},
    {"TF_DigitacaoPedidoSelecionaRomaneio", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoSelecionaRomaneio>(Application, Obtem<TF_AdicionaPedidoRomaneio>("TF_AdicionaPedidoRomaneio"))); }},
    {"TF_FaturamentoAntecipadoContainer", [] { return static_cast<TForm *>(Novo<TF_FaturamentoAntecipadoContainer>(Application)); }},
    {"TF_DistribuicaoMarchantDetalhe", [] { return [] { auto *f = new TF_DistribuicaoMarchantDetalhe(Obtem<TF_DistribuicaoMarchant>("TF_DistribuicaoMarchant"), &fonte); return static_cast<TForm *>(f); }(); }},
    {"TF_PesagemJustificativaDivergenciaCarregamento", [] { return static_cast<TForm *>(Novo<TF_PesagemJustificativaDivergenciaCarregamento>(Application)); }},
    {"TF_VerificaPeso", [] { return static_cast<TForm *>(Novo<TF_VerificaPeso>(Application)); }},
    {"TF_DistribuicaoMarchantPeso", [] { return static_cast<TForm *>(Novo<TF_DistribuicaoMarchantPeso>(Application)); }},
    {"TF_Faturamento_Impressao_Parametros", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Impressao_Parametros>(Application)); }},
    {"TF_Faturamento_Detalhe_RomaneioValePedagio", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Detalhe_RomaneioValePedagio>(Application, &fonte)); }},
    {"TF_FaturamentoRemessaFormacaoLote", [] { return static_cast<TForm *>(Novo<TF_FaturamentoRemessaFormacaoLote>(Application)); }},
    {"TF_Faturamento_Agrupar_Romaneios", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Agrupar_Romaneios>(Application)); }},
    {"TF_DistribuicaoMarchant", [] { return static_cast<TForm *>(Novo<TF_DistribuicaoMarchant>(Application)); }},
    {"TF_Gera_Nota_Saida", [] { return static_cast<TForm *>(Novo<TF_Gera_Nota_Saida>(Application)); }},
    {"TF_DistribuicaoMarchantDetalhePeso", [] { return [] { auto *f = new TF_DistribuicaoMarchantDetalhePeso(Obtem<TF_DistribuicaoMarchantPeso>("TF_DistribuicaoMarchantPeso"), &fonte); return static_cast<TForm *>(f); }(); }},
    {"TF_Faturamento_Detalhe_Romaneio_Remessa", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Detalhe_Romaneio_Remessa>(Application)); }},
    {"TF_Faturamento_Detalhe_Romaneio", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Detalhe_Romaneio>(Application)); }},
    {"TF_Faturamento_Detalhe_RomaneioCompPagFrete", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Detalhe_RomaneioCompPagFrete>(Application, &fonte)); }},
    {"TF_Faturamento_Detalhe_RomaneioInfoPagPrazo", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Detalhe_RomaneioInfoPagPrazo>(Application, &fonte)); }},
    {"TF_Gera_Nota_Saida_Produto", [] { return static_cast<TForm *>(Novo<TF_Gera_Nota_Saida_Produto>(Application)); }},
    {"TF_DigitacaoPedidoDetalhesRedeLojas", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoDetalhesRedeLojas>(Application, Obtem<TF_DigitacaoPedidoDetalhe>("TF_DigitacaoPedidoDetalhe"))); }},
    {"TF_LiberacaoPreco", [] { return static_cast<TForm *>(Novo<TF_LiberacaoPreco>(Application)); }},
    {"TF_LiberacaoPrecoProduto", [] { return static_cast<TForm *>(Novo<TF_LiberacaoPrecoProduto>(Application)); }},
    {"TF_LiberacaoPrecoProdutoPadrao", [] { return static_cast<TForm *>(Novo<TF_LiberacaoPrecoProdutoPadrao>(Application)); }},
    {"TF_Solicita_Alteracao_Limite_Credito", [] { return static_cast<TForm *>(Novo<TF_Solicita_Alteracao_Limite_Credito>(Application)); }},
    {"TF_Solicita_Alteracao_Limite_Credito_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Solicita_Alteracao_Limite_Credito_Detalhe>(Application, Obtem<TF_Solicita_Alteracao_Limite_Credito>("TF_Solicita_Alteracao_Limite_Credito"))); }},
    {"TF_LiberacaoPrecoDetalhe", [] { return static_cast<TForm *>(Novo<TF_LiberacaoPrecoDetalhe>(Application, Obtem<TF_LiberacaoPreco>("TF_LiberacaoPreco"))); }},
    {"TF_DigitacaoPedidoDetalhe", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoDetalhe>(Application)); }},
    {"TF_MotivoSintegra", [] { return static_cast<TForm *>(Novo<TF_MotivoSintegra>(Application)); }},
    {"TF_DigitacaoPedidoCancelamento", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoCancelamento>(Application)); }},
    {"TF_DigitacaoPedidoMover", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoMover>(Application)); }},
    {"TF_DigitacaoPedidoParametroRelatorio", [] { return static_cast<TForm *>(Novo<TF_DigitacaoPedidoParametroRelatorio>(Application)); }},
    {"TF_Relatorio_Recibo", [] { return static_cast<TForm *>(Novo<TF_Relatorio_Recibo>(Application, Obtem<TF_Impressao_Cheque_Quintelo>("TF_Impressao_Cheque_Quintelo"))); }},
    {"TF_Impressao_Cheque_Quintelo", [] { return static_cast<TForm *>(Novo<TF_Impressao_Cheque_Quintelo>(Application)); }},
    {"TF_Impressao_Cheque_Modifica_Quintelo", [] { return static_cast<TForm *>(Novo<TF_Impressao_Cheque_Modifica_Quintelo>(Application, &fonte)); }},
    {"TF_Impressao_Cheque_Quintelo_Numero", [] { return static_cast<TForm *>(Novo<TF_Impressao_Cheque_Quintelo_Numero>(Application)); }},
    {"TF_Impressao_Cheque_Adiciona_Quintelo", [] { return static_cast<TForm *>(Novo<TF_Impressao_Cheque_Adiciona_Quintelo>(Application, Obtem<TF_Impressao_Cheque_Quintelo>("TF_Impressao_Cheque_Quintelo"))); }},
    {"TF_SEFAZ", [] { return static_cast<TForm *>(Novo<TF_SEFAZ>(Application)); }},
    {"TF_HistoricoTransacaoPagamento", [] { return static_cast<TForm *>(Novo<TF_HistoricoTransacaoPagamento>(Application)); }},
    {"TF_CEP", [] { return static_cast<TForm *>(Novo<TF_CEP>(Application)); }},
    {"TF_FaturamentoConsultaClienteSefaz", [] { return static_cast<TForm *>(Novo<TF_FaturamentoConsultaClienteSefaz>(Application)); }},
    {"TF_ExpedicaoNovoConsultaClienteSefaz", [] { return static_cast<TForm *>(Novo<TF_ExpedicaoNovoConsultaClienteSefaz>(Application)); }},
    {"TF_PesquisaGlobal2", [] { return static_cast<TForm *>(Novo<TF_PesquisaGlobal2>(Application)); }},
    {"TF_PesquisaGlobal", [] { return static_cast<TForm *>(Novo<TF_PesquisaGlobal>(Application)); }},
    {"TF_RelatorioExportar", [] { return static_cast<TForm *>(Novo<TF_RelatorioExportar>(Application)); }},
    {"TF_FiltroGlobal", [] { return static_cast<TForm *>(Novo<TF_FiltroGlobal>(Application)); }},
    {"TF_Notify", [] { return static_cast<TForm *>(Novo<TF_Notify>(Application)); }},
    {"TF_PesquisaGlobal5", [] { return static_cast<TForm *>(Novo<TF_PesquisaGlobal5>(Application)); }},
    {"TF_Erro", [] { return static_cast<TForm *>(Novo<TF_Erro>(Application)); }},
    {"TF_ProcessarContabilizacaoInconsistencia", [] { return static_cast<TForm *>(Novo<TF_ProcessarContabilizacaoInconsistencia>(Application)); }},
    {"TF_FiltroGlobal2", [] { return static_cast<TForm *>(Novo<TF_FiltroGlobal2>(Application)); }},
    {"TF_Preview", [] { return static_cast<TForm *>(Novo<TF_Preview>(Application)); }},
    {"TF_Login_Confirmacao", [] { return static_cast<TForm *>(Novo<TF_Login_Confirmacao>(Application)); }},
    {"TF_PesquisaGlobal5Report", [] { return static_cast<TForm *>(Novo<TF_PesquisaGlobal5Report>(Application)); }},
    {"TF_Titulo_Receber_Novo_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Titulo_Receber_Novo_Detalhe>(Application, Obtem<TF_Titulo_Receber_Novo>("TF_Titulo_Receber_Novo"))); }},
    {"TF_Titulo_Receber_Inconsistencias", [] { return static_cast<TForm *>(Novo<TF_Titulo_Receber_Inconsistencias>(Application)); }},
    {"TF_Acompanhamento_Titulo_Receber", [] { return static_cast<TForm *>(Novo<TF_Acompanhamento_Titulo_Receber>(Application, Obtem<TF_Titulo_Receber_Novo_Detalhe>("TF_Titulo_Receber_Novo_Detalhe"))); }},
    {"TF_Titulo_Receber_Novo", [] { return static_cast<TForm *>(Novo<TF_Titulo_Receber_Novo>(Application)); }},
    {"TF_GerarParcelasContasReceber", [] { return static_cast<TForm *>(Novo<TF_GerarParcelasContasReceber>(Application)); }},
    {"TF_Recebimento_Titulo", [] { return static_cast<TForm *>(Novo<TF_Recebimento_Titulo>(Application)); }},
    {"TF_Recebimento_Titulo_Cheque", [] { return static_cast<TForm *>(Novo<TF_Recebimento_Titulo_Cheque>(Application)); }},
    {"TF_Recebimento_Titulo_Banco_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Recebimento_Titulo_Banco_Detalhe>(Application)); }},
    {"TF_ConfiguraPortaLeitor", [] { return static_cast<TForm *>(Novo<TF_ConfiguraPortaLeitor>(Application)); }},
    {"TF_Recebimento_Titulo_Cheque_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Recebimento_Titulo_Cheque_Detalhe>(Application)); }},
    {"TF_Recebimento_Titulo_Banco", [] { return static_cast<TForm *>(Novo<TF_Recebimento_Titulo_Banco>(Application)); }},
    {"TF_Recebimento_Titulo_Conversao_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Recebimento_Titulo_Conversao_Detalhe>(Application)); }},
    {"TF_Recebimento_Titulo_Conversao", [] { return static_cast<TForm *>(Novo<TF_Recebimento_Titulo_Conversao>(Application)); }},
    {"TF_Instrucao_Titulo_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Instrucao_Titulo_Detalhe>(Application)); }},
    {"TF_Instrucao_Titulo", [] { return static_cast<TForm *>(Novo<TF_Instrucao_Titulo>(Application)); }},
    {"TF_Titulo_Receber_Novo_Observacao_Instrucao", [] { return static_cast<TForm *>(Novo<TF_Titulo_Receber_Novo_Observacao_Instrucao>(Application, &fonte)); }},
    {"TF_Titulo_Receber_Novo_Detalhe_Instrucao", [] { return static_cast<TForm *>(Novo<TF_Titulo_Receber_Novo_Detalhe_Instrucao>(Application, Obtem<TF_Titulo_Receber_Novo_Detalhe>("TF_Titulo_Receber_Novo_Detalhe"))); }},
    {"TF_DocumentosInconsistentes", [] { return static_cast<TForm *>(Novo<TF_DocumentosInconsistentes>(Application)); }},
    {"TF_MensagemNossoNumero", [] { return static_cast<TForm *>(Novo<TF_MensagemNossoNumero>(Application)); }},
    {"TF_Faturamento_Nota_Saida", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Nota_Saida>(Application, Obtem<TF_Nota_Faturada>("TF_Nota_Faturada"))); }},
    {"TF_Faturamento_Nota_Saida_Item", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Nota_Saida_Item>(Application, Obtem<TF_Faturamento_Nota_Saida>("TF_Faturamento_Nota_Saida"))); }},
    {"TF_Faturamento_Mensagem", [] { return static_cast<TForm *>(Novo<TF_Faturamento_Mensagem>(Application)); }},
    {"TF_Nota_Faturada", [] { return static_cast<TForm *>(Novo<TF_Nota_Faturada>(Application)); }},
    {"TF_Nota_Faturada_Volumes", [] { return static_cast<TForm *>(Novo<TF_Nota_Faturada_Volumes>(Application, Obtem<TF_Nota_Faturada>("TF_Nota_Faturada"))); }},
    {"TF_Numero_Nota", [] { return static_cast<TForm *>(Novo<TF_Numero_Nota>(Application)); }},
    {"TF_AtualizaObservacaoNota", [] { return static_cast<TForm *>(Novo<TF_AtualizaObservacaoNota>(Application)); }},
    {"TF_Nota_Fiscal_Cancela", [] { return static_cast<TForm *>(Novo<TF_Nota_Fiscal_Cancela>(Application)); }},
    {"TF_Receituarios", [] { return static_cast<TForm *>(Novo<TF_Receituarios>(Application, Obtem<TF_Nota_Faturada>("TF_Nota_Faturada"))); }},
    {"TF_Faturamento", [] { return static_cast<TForm *>(Novo<TF_Faturamento>(Application)); }},
    {"TF_Banco", [] { return static_cast<TForm *>(Novo<TF_Banco>(Application)); }},
    {"TF_Banco_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Banco_Detalhe>(Application, Obtem<TF_Banco>("TF_Banco"))); }},
    {"TF_TipoCodBar", [] { return static_cast<TForm *>(Novo<TF_TipoCodBar>(Application, Obtem<TF_Banco_Detalhe>("TF_Banco_Detalhe"))); }},
    {"TF_Config_Boleto", [] { return static_cast<TForm *>(Novo<TF_Config_Boleto>(Application, &fonte)); }},
    {"TF_Banco_Detalhe_Extrato_Bancario", [] { return static_cast<TForm *>(Novo<TF_Banco_Detalhe_Extrato_Bancario>(Application, &fonte)); }},
    {"TF_Copia_Config_Boleto", [] { return static_cast<TForm *>(Novo<TF_Copia_Config_Boleto>(Application)); }},
    {"TF_Detalhe_Banco_Cheque", [] { return Novo<TF_Detalhe_Banco_Cheque>(Application, &fonte, QStringLiteral("F_Detalhe_Banco_Cheque_Ano"), QStringLiteral("Detalhes do Ano..."), QStringLiteral("LINHA_ANO"), QStringLiteral("COLUNA_ANO")); }},
    {"TF_GerarParcelasContasPagar", [] { return static_cast<TForm *>(Novo<TF_GerarParcelasContasPagar>(Application, Obtem<TF_Titulo_Pagar_Detalhe>("TF_Titulo_Pagar_Detalhe"))); }},
    {"TF_Titulo_Pagar_Detalhe", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar_Detalhe>(Application, Obtem<TF_Titulo_Pagar>("TF_Titulo_Pagar"))); }},
    {"TF_Titulo_Pagar_DataPagamento", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar_DataPagamento>(Application)); }},
    {"TF_Titulo_Pagar_Detalhe_Anexos", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar_Detalhe_Anexos>(Application, &fonte)); }},
    {"TF_Titulo_Pagar_Detalhe_Ocorrencia", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar_Detalhe_Ocorrencia>(Application, &fonte)); }},
    {"TF_Titulo_Pagar", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar>(Application)); }},
    {"TF_Titulo_Pagar_Detalhe_Custo", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar_Detalhe_Custo>(Application, &fonte)); }},
    {"TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar_Detalhe_Anexos_Nota_Entrada>(Application)); }},
    {"TF_Titulo_Pagar_Ocorrencia", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar_Ocorrencia>(Application)); }},
    {"TF_Titulo_Pagar_Vencimentos_Notas_Entrada", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar_Vencimentos_Notas_Entrada>(Application)); }},
    {"TF_Titulo_Pagar_Detalhe_Modalidade", [] { return static_cast<TForm *>(Novo<TF_Titulo_Pagar_Detalhe_Modalidade>(Application)); }},
    };
    return janelas;
}

// Classes named like windows that are not windows of their own.
const QHash<QString, QString> kNaoJanelas = {
    {"TCF_DetailGrid7", "base form"},
    {"TCF_Global_Form7", "base form"},
    {"TF_Base_Form", "base form"},
    {"TF_Consult_Form", "base form"},
    {"TF_Consult_Form5", "base form"},
    {"TF_DetailGrid", "base form"},
    {"TF_DetailGrid2", "base form"},
    {"TF_DetailGrid5", "base form"},
    {"TF_Detail_Grid", "base form"},
    {"TF_DigitacaoPedido", "not a window (the order list's logic)"},
    {"TF_DigitacaoPedidoDetalheReserva", "base form"},
    {"TF_EntryGrid2", "base form"},
    {"TF_EntryGrid5", "base form"},
    {"TF_Global_Form", "base form"},
    {"TF_Global_Form5", "base form"},
    {"TF_Listagem", "report"},
    {"TF_Listagem5", "report"},
    {"TF_Print_Form", "base form"},
    {"TF_Print_Form5", "base form"},
    {"TF_Recibo_Cheque", "report"},
    {"TF_Rel_Cheque_Emitido", "report"},
    {"TF_Rel_DivergenciaHomologacao", "report"},
    {"TF_Rel_Titulos_Receber", "report"},
    {"TF_Relatorio_Default", "report"},
    {"TF_Relatorio_Default5", "report"},
    {"TF_Relatorio_Log_Remessa_Pagfor", "report"},
    {"TF_Single_Form", "base form"},
    {"TF_Single_Form5", "base form"},
};

// The one instance of a window that another window is created with (its list, its editor).
template <class T>
T *Obtem(const char *classe)
{
    // Converted once, for use both as the key in criadas and in the comparison with each row.
    const QString nome = QString::fromLatin1(classe);
    // An absent key gives a null pointer, so this test covers both found and not found. The cast
    // is not checked at run time: the type argument and the name passed must be the same class, as
    // they are in every call in the table.
    if (TForm *f = criadas.value(nome))
        return static_cast<T *>(f);
    // A plain walk through the table on a miss; after that the window comes from criadas. The row
    // found is used exactly as the measuring test uses it, so an opener is built with the same
    // arguments as when it is measured itself.
    for (const Janela &j : Janelas()) {
        // The whole name must match, so that asking for TF_Banco does not stop at TF_Banco_Detalhe
        // or TF_Banco_Detalhe_Extrato_Bancario.
        if (nome == QLatin1String(j.classe)) {
            // This can come back into Obtem for a window further up the chain. Creating
            // TF_TipoCodBar asks for TF_Banco_Detalhe, whose entry asks for TF_Banco; TF_Banco is
            // finished and entered first, then TF_Banco_Detalhe.
            TForm *f = j.cria();
            // Entered only once the constructor has returned. If it throws, nothing is recorded,
            // and the next window that needs this one tries again and reports the failure under
            // its own name.
            criadas.insert(nome, f);
            return static_cast<T *>(f);
        }
    }
    // Reached when an entry asks for a class that has no row of its own. The measuring test
    // catches it as a std::exception and reports the window that asked as not created, so the
    // other windows are still checked.
    throw std::logic_error(std::string("no window ") + classe);
}

}  // namespace

namespace {

// The fixture of the measuring test alone. The scan of the sources is a plain TEST, because it
// creates no window and reads no data.
class Geometria : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the demo data is loaded into the environment that it
        // prepares.
        UiDataBaseTest::SetUp();
        erp::test::carregaDemo();
    }
    void TearDown() override
    {
        // Emptied before the base fixture takes its environment down, so that no pointer is kept
        // past its end. The map is a global and outlives the test: an entry left here would be
        // handed out by Obtem in a later test of the same process.
        criadas.clear();
        UiDataBaseTest::TearDown();
    }
};

// Windows created without their opener may complain; what they say is not what is measured.
class SemDialogos : public erp::ui::DialogService {
public:
    // Answers with the result the request itself names for Escape, so that the asking code goes on
    // as if the user had dismissed the message. Nothing appears on screen and nothing waits.
    TModalResult Message(const erp::ui::MessageRequest &r) override { return r.escapeResult; }
    // False without touching the request: whoever asks finds its input as it left it.
    bool Input(erp::ui::InputRequest &) override { return false; }
    bool File(erp::ui::FileRequest &) override { return false; }
    bool Print(erp::ui::PrintRequest &) override { return false; }
    // Returns at once without showing the form. A real modal loop would wait for a click that no
    // one makes here, and the test would hang.
    TModalResult ShowModal(TForm &) override { return mrCancel; }
    // Does nothing, so that no window is brought forward while another is being measured.
    void Activate(QWidget *) override {}
};

// The windows as they open, without their opening handler (which needs what the opener sets).
QStringList Mede(TForm *f)
{
    // Kept aside because the window may be the shared one in criadas, still to serve as the opener
    // of windows measured later. The method empties these handlers, opens closed grid data, shows
    // and measures the window, then tab by tab, then undoes those steps and returns the problems
    // as text lines. An empty list means that nothing was found.
    const TNotifyEvent aoMostrar = f->OnShow, aoAtivar = f->OnActivate, aoDesativar = f->OnDeactivate;
    // Emptied before the first Show below, since showing a form is what sets off these handlers;
    // emptied any later, the opening handler would already have run.
    f->OnShow = nullptr;
    f->OnActivate = nullptr;
    f->OnDeactivate = nullptr;
    // Unlike the three above, this one is not saved, and it stays empty after the measure.
    f->OnCreate = nullptr;
    // A grid without columns of its own shows those of its open data: open what is closed (on
    // the empty database, parameters unset), so their titles are measured too.
    QList<TDataSet *> abertos;
    // The search goes through all levels of children, so grids on pages not yet chosen are
    // included and have their columns ready when their tab gets its turn.
    for (TDBGrid *g : f->findChildren<TDBGrid *>()) {
        // A grid may have no source, and a source may have no dataset. Both end as a null pointer
        // and are skipped on the next line.
        TDataSet *d = g->DataSource() ? g->DataSource()->DataSet() : nullptr;
        // Data already open is left as it is and, not being in the list, is not closed at the end
        // either. Two grids on one dataset open it once: the first opens it and the second finds
        // it active, so it is also closed once.
        if (!d || d->Active() || abertos.contains(d))
            continue;
        // Without the handlers: they work on what the opener sets.
        const TDataSetNotifyEvent antes = d->BeforeOpen, depois = d->AfterOpen, rolou = d->AfterScroll,
                                  rola = d->BeforeScroll;
        // A dataset calls this handler to fill the calculated fields of the records it reads, so
        // it would run within Open just as the scroll handlers would.
        const TDataSetNotifyEvent calcula = d->OnCalcFields;
        // All five were copied above before this line, which empties them in one chained
        // assignment. A handler added to this line needs its own copy above and its own line
        // below, or the dataset loses it for the rest of the test.
        d->BeforeOpen = d->AfterOpen = d->AfterScroll = d->BeforeScroll = d->OnCalcFields = nullptr;
        // Each dataset has its own try, so that one that cannot open does not keep the next grid's
        // data closed.
        try {
            d->Open();
            // Noted only after Open has returned. A dataset whose Open threw is not in the list,
            // and the closing loop leaves it alone.
            abertos << d;
        } catch (...) {
            // Data that cannot open without its opener shows no columns: nothing to measure.
        }
        // Reached whether or not the dataset opened, because the catch above lets nothing out. The
        // handlers are back before the window is shown: only the opening itself goes without them.
        d->BeforeOpen = antes;
        d->AfterOpen = depois;
        d->AfterScroll = rolou;
        d->BeforeScroll = rola;
        d->OnCalcFields = calcula;
    }
    f->Show();
    // Qt posts much of the layout work as events. Until they are delivered, widgets can still have
    // the sizes they had before Show, and the measure would be of those.
    QCoreApplication::processEvents();
    // The first measure, with each tab widget on the tab it opens with. Whatever it finds is kept,
    // unlike the measures of the other tabs, which are filtered by wording.
    QStringList problemas = erp::test::ProblemasGeometria(f);
    problemas << erp::test::ProblemasRotulosEBotoes(f);
    // What lies on the other tabs is measured with its tab chosen, as a clerk sees it (each
    // problem said once).
    for (QTabWidget *abas : f->findChildren<QTabWidget *>()) {
        // The search for children also finds tab widgets in dialogs that have this form as parent.
        // Those belong to a window of their own and are not part of what this form shows.
        if (abas->window() != f)
            continue;
        // The pages holding it chosen, so that it shows.
        QList<QPair<QTabWidget *, int>> antes;
        // Climbs from the tab widget to the form, looking for outer tab widgets. Qt keeps each
        // page in an internal stack inside the QTabWidget, so the owner of a page is its
        // grandparent. indexOf gives -1 for a widget that has such a grandparent but is not a
        // page. For tabs lying on the third page of an outer widget that opens on its first, the
        // outer one is noted with index 0 and set to 2.
        for (QWidget *p = abas; p && p != f; p = p->parentWidget())
            if (auto *dono = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr);
                dono && dono->indexOf(p) >= 0) {
                // Blocks only what the tab widget itself emits, so that handlers connected to it
                // do not run. Its tab bar and page stack are objects of their own, still signal
                // each other, and the page does change.
                const QSignalBlocker semAviso(dono);
                // The index is read before the next line changes it; it is what the restoring loop
                // goes by.
                antes << qMakePair(dono, dono->currentIndex());
                dono->setCurrentIndex(dono->indexOf(p));
            }
        // The widget itself is added last, after its outer ones, and the loop below counts on
        // that: it reads the opening tab of this widget from the last entry.
        antes << qMakePair(abas, abas->currentIndex());
        // Asks whether the widget would show if the form did, which is why the outer pages had to
        // be chosen first. One that lies in a hidden panel is not walked through. The restoring
        // loop stands outside this condition, so the outer tabs go back in both cases.
        if (abas->isVisibleTo(f))
            for (int i = 0; i < abas->count(); ++i) {
                // The tab it opened on is skipped, and so are tabs that are hidden or disabled,
                // which a clerk cannot choose. A widget of four tabs that opens on tab 0 and has
                // tab 2 disabled is measured on 1 and 3.
                if (i == antes.last().second || !abas->isTabVisible(i) || !abas->isTabEnabled(i))
                    continue;
                // One try for each tab, so that a page that fails leaves the remaining ones to be
                // measured.
                try {
                    // Without the handlers of a change of tab: they work on what the opener sets.
                    const QSignalBlocker semAviso(abas);
                    // The blocker above lasts to the end of this try, so it also covers the event
                    // processing and the measuring that follow.
                    abas->setCurrentIndex(i);
                    // A page may get its real size only when it is first shown, so the events are
                    // delivered before it is measured. The measures cover the whole window again;
                    // of their lines only those about cut texts, or with the words shows or shown
                    // in them, are added. That filter goes by the wording, so a message reworded
                    // in the geometry helpers has to be changed here too.
                    QCoreApplication::processEvents();
                    // Texts cut and amounts unformatted, there as on the first tab.
                    for (const QString &p : erp::test::ProblemasGeometria(f) + erp::test::ProblemasRotulosEBotoes(f))
                        if ((p.contains(QLatin1String("\" cut")) || p.contains(QLatin1String(" shows ")) || p.contains(QLatin1String(" shown ")))
                            && !problemas.contains(p))
                            problemas << p;
                } catch (...) {
                    // A tab that needs what the opener sets: nothing to measure.
                }
            }
        // Runs after a tab that failed as well, since its exception was caught inside the loop.
        // Each widget occurs once in the list and goes back to the index noted before it was
        // touched, again without telling its handlers.
        for (auto it = antes.rbegin(); it != antes.rend(); ++it) {
            const QSignalBlocker semAviso(it->first);
            it->first->setCurrentIndex(it->second);
        }
        // Lets the restored pages settle before the next tab widget is taken, or before the checks
        // that follow the loop.
        QCoreApplication::processEvents();
    }
    // Asked only now, with all the tabs back where the window opened them, so that the state left
    // by the walk through the pages does not enter into these two checks.
    problemas << erp::test::ProblemasAbas(f);
    problemas << erp::test::ProblemasPosicao(f);
    // A lookup is one window opened over query after query: shown again taller (a longer list),
    // it still shows whole on the screen.
    static const QStringList pesquisas = {"TF_PesquisaGlobal", "TF_PesquisaGlobal2", "TF_PesquisaGlobal5",
                                          "TF_PesquisaGlobal5Report"};
    // The name comes from Qt's meta-object: a class without Q_OBJECT answers with the name of its
    // nearest base that has it. The names in this list, and in the table of minimum sizes below,
    // are matched against that answer and not against the names in Janelas.
    if (pesquisas.contains(QString::fromLatin1(f->metaObject()->className()))) {
        // The size before the stretch, put back once the position has been checked.
        const QSize antes = f->size();
        // Hidden first so that the Show below is a real second showing, as when the lookup is
        // opened again for another query. On a window still visible it would not go through being
        // shown anew.
        f->hide();
        // Where a window manager centres it at its first size.
        f->move((erp::test::kLarguraTela - f->width()) / 2, (erp::test::kAlturaTela - f->height()) / 2);
        // On a screen 768 high this gives 728 less the height of the frame. The move above centred
        // the window at its old height: one 400 high has its top at 184, and with a frame of 28 it
        // now grows to 700 and would reach down to 884. It can only pass if showing it again moves
        // it up.
        f->resize(f->width(), erp::test::kAlturaTela - erp::test::kMolduraAltura - 40);
        f->Show();
        QCoreApplication::processEvents();
        // Only the position is asked again; the texts were measured at the size the window opens
        // with.
        problemas << erp::test::ProblemasPosicao(f, true);
        f->hide();
        // Back to the opening size before the window is shown again, so that what follows does not
        // see the stretched one.
        f->resize(antes);
        f->Show();
        QCoreApplication::processEvents();
    }
    // The hubs a clerk works in all day open at a working size, not at the size of their
    // controls (the desk showed four load lists, the stand-alone list three invoices).
    static const QHash<QString, QSize> kTamanhoMinimo = {
        {QStringLiteral("TF_Faturamento"), QSize(1200, 600)},
        {QStringLiteral("TF_Nota_Avulsa"), QSize(1200, 600)},
        {QStringLiteral("TF_Recebimento_Titulo"), QSize(700, 560)},
    };
    // A class that is not in the table gives a default QSize, which is -1 by -1 and not valid, so
    // the check below passes over it.
    const QSize minimo = kTamanhoMinimo.value(QString::fromLatin1(f->metaObject()->className()));
    // Falling short in either direction is enough. TF_Faturamento at 1250x580 is reported, since
    // 580 is under 600 although the width is ample. The size compared is that of the form without
    // its frame.
    if (minimo.isValid() && (f->width() < minimo.width() || f->height() < minimo.height()))
        problemas << QStringLiteral("%1: opens at %2x%3, a working size is at least %4x%5")
                         .arg(QString::fromLatin1(f->metaObject()->className()))
                         .arg(f->width())
                         .arg(f->height())
                         .arg(minimo.width())
                         .arg(minimo.height());
    // Off the screen before its data is closed, and before the handlers come back, so that hiding
    // it cannot set off OnDeactivate. It also leaves the screen free for the next window.
    f->hide();
    // Only what this method opened. Data that was open on arrival belongs to the window, which may
    // still serve as an opener, and stays open.
    for (TDataSet *d : abertos) {
        const TDataSetNotifyEvent antes = d->BeforeClose, depois = d->AfterClose;
        // The close handlers are set aside like the open ones: they too may count on what the
        // opener sets. They did not need it earlier, as nothing was closed until now.
        d->BeforeClose = d->AfterClose = nullptr;
        // A failure to close is no geometry problem. It is dropped so that the remaining datasets
        // are closed and all the handlers are put back.
        try {
            d->Close();
        } catch (...) {
        }
        d->BeforeClose = antes;
        d->AfterClose = depois;
    }
    // Last of all, after hiding and closing, so that none of the three runs because of the
    // measure.
    f->OnShow = aoMostrar;
    f->OnActivate = aoAtivar;
    f->OnDeactivate = aoDesativar;
    return problemas;
}

}  // namespace

// Every class named like a window is in the list (or said not to be a window), so that a new
// screen cannot escape the check.
TEST(ListaJanelas, EveryWindowClassOfTheSourcesIsChecked)
{
    // The names from the table, as a set for lookup. Reading them calls none of the lambdas, so no
    // window is created here and this test needs no database.
    QSet<QString> listadas;
    for (const Janela &j : Janelas())
        listadas.insert(QLatin1String(j.classe));
    // With the multiline option the caret matches at the start of each line, so a class indented
    // inside another is not seen. A colon and public must follow the name: class TF_Banco : public
    // TForm gives TF_Banco, while the forward declaration class TF_Banco; gives nothing. The white
    // space may include line breaks, so a base class on the next line is found too.
    const QRegularExpression classe(QStringLiteral("^class ((TF_|TCF_)\\w+)\\s*(final\\s*)?:\\s*public"),
                                    QRegularExpression::MultilineOption);
    QStringList faltam;
    // Counts every declaration that matches, those in kNaoJanelas included. It says how much the
    // scan has seen, not how many windows there are.
    int vistas = 0;
    // The source folders to scan. A new folder with windows must be added here, since one that is
    // not named is not looked at. A name that does not exist gives an empty walk and no error.
    for (const char *area : {"framework", "shell", "sales", "billing", "integration", "receivables", "boleto", "payables",
                             "bankfiles", "collection", "layouts", "edoc", "incoming", "invoices", "freight"}) {
        // The build supplies ERP_SOURCE_DIR as a string literal, which the compiler joins to the
        // slash. Only headers are read, at any depth below the folder, so a window declared inside
        // a .cpp is not seen.
        QDirIterator it(QStringLiteral(ERP_SOURCE_DIR "/") + QLatin1String(area), {QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString caminho = it.next();
            // Classes that tests declare for themselves are not screens of the program. Qt gives
            // paths with forward slashes on every platform, so this one comparison is enough.
            if (caminho.contains(QLatin1String("/tests/")))
                continue;
            QFile f(caminho);
            // A header that cannot be opened is passed over and adds nothing to the count.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            // The whole text at once and not line by line, because a declaration may run over
            // several lines.
            auto m = classe.globalMatch(QString::fromUtf8(f.readAll()));
            while (m.hasNext()) {
                // Group 1 is the full name with its prefix; group 2, inside it, is the prefix
                // alone.
                const QString nome = m.next().captured(1);
                ++vistas;
                // A name must be in one of the two lists: with a row in Janelas it is created and
                // measured, and in kNaoJanelas it is excused with a reason. Adding a window class
                // to the sources thus makes this test fail until one of them is extended.
                if (!listadas.contains(nome) && !kNaoJanelas.contains(nome))
                    faltam << nome;
            }
        }
    }
    // Guards against a scan that found nothing. With a wrong source folder no class would be seen,
    // the list of missing ones would be empty and the check below would pass without having looked
    // at a single header.
    EXPECT_GT(vistas, 100);
    EXPECT_TRUE(faltam.isEmpty()) << "windows not in the geometry check: " << faltam.join(", ").toStdString();
}

// Creates and measures the windows of the table one after another and gathers their problems,
// failing once at the end. A single run thus names every window with a problem, not just the
// first.
TEST_F(Geometria, EveryWindowFitsTheScreenWithWholeTextsCaptionsAndTitles)
{
    // The order editor and its dialogs work on the order list's data.
    F_DigitacaoPedido = new TF_DigitacaoPedido(Application);
    // Lives on the stack of this test while the program holds a pointer to it. An early return,
    // such as a gtest ASSERT added further down, would leave that pointer to a dead object unless
    // the previous service were put back first.
    SemDialogos semDialogos;
    // Installed before any window of the table is created, because a constructor may already ask
    // something. The call returns the service it replaces, which is put back after the loop.
    erp::ui::DialogService *anterior = erp::ui::SetDialogService(&semDialogos);
    QStringList problemas;
    for (const Janela &j : Janelas()) {
        TForm *f = nullptr;
        // Only the presence of the variable counts, not its value. The name is printed before the
        // window is created, so that after a crash or a hang the last name printed is the window
        // at fault.
        if (qEnvironmentVariableIsSet("ERP_DEPURA_JANELA"))
            qInfo("%s", j.classe);
        // The login windows go once measured: each holds a connection of the same name, and two
        // cannot live at once.
        const bool pai = criadas.contains(QLatin1String(j.classe));
        try {
            // An instance made here is not entered in criadas. TF_Banco, for example, is measured
            // at its turn, and TF_Banco_Detalhe then has Obtem build a second one to keep.
            // TF_Titulo_Receber_Novo_Detalhe goes the other way: the boleto windows before it have
            // already made it, and that shared instance is the one measured.
            f = pai ? criadas.value(QLatin1String(j.classe)) : j.cria();
        } catch (const std::exception &e) {
            // A constructor that throws, or an opener missing from the table, becomes one more
            // line in the list under the name of the window being created, and the loop goes on.
            problemas << QStringLiteral("%1: not created: %2").arg(QLatin1String(j.classe), QString::fromUtf8(e.what()));
            continue;
        }
        // Measured as soon as it is created. Mede hides the window again, so the next one does not
        // share the screen with it.
        problemas << Mede(f);
        // A new window that opens a login connection of its own belongs in this list too, or its
        // connection stays alive when the next login window is created.
        static const QStringList logins = {"TF_ExpedicaoLogin", "TF_Login_ParametrosCobranca", "TF_Login_Homologacao",
                                           "TF_Login_Confirmacao"};
        // An instance that Obtem holds must not be freed, since criadas would go on handing out
        // its pointer. No entry asks for a login window as its opener today; the condition keeps
        // the rule if one ever does.
        if (!pai && logins.contains(QLatin1String(j.classe)))
            f->Free();
    }
    // Before semDialogos goes out of scope, and before the fixture is taken down with the usual
    // service in place.
    erp::ui::SetDialogService(anterior);
    // The failure message gives the number of problems first and then one line for each. The text
    // is converted to std::string because gtest writes to a standard stream, which has no operator
    // for QString.
    EXPECT_TRUE(problemas.isEmpty()) << problemas.size() << " problems:\n"
                                     << problemas.join(QLatin1Char('\n')).toStdString();
}
